// ReadModReadme on a typical 4 KB readme and on a 4 MB one, timed per byte of
// the file. Every step of the reader is meant to be linear in the file's
// size, so after the runs the large file's time per byte is compared with the
// small one's: it should stay within twice.
//
// A third run reads a 1 GiB sparse readme whose text fills the read limit:
// the reader must take no more of it than the limit. Each run reports the
// peak resident memory of the process during that run (peak_rss_MiB) and
// the resident memory when it began (start_rss_MiB).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "library/readme_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kSmallSize = 4 * 1024;
constexpr std::size_t kLargeSize = 4 * 1024 * 1024;
constexpr std::size_t kSparseSize = std::size_t{1} << 30;

// A readme of `size` bytes as authors write them: CR LF line ends, a head, a
// heading and paragraphs with inline markup.
std::string TypicalReadme(std::size_t size) {
  std::string text =
      "<html><head><title>Better Trade Routes</title></head>\r\n<body>\r\n"
      "<h1>Mod: Better Trade Routes</h1>\r\n";
  const std::string paragraph =
      "<p>Doubles the income of <b>all</b> trade routes &amp; adds <i>three</i> ports.</p>\r\n";
  const std::string tail = "</body></html>\r\n";
  while (text.size() + paragraph.size() + tail.size() <= size) text += paragraph;
  text.append(size - text.size() - tail.size(), ' ');
  return text + tail;
}

// A fresh folder under the temporary folder with one mod folder per size,
// removed with everything in it at the end.
class ReadmeFolders {
 public:
  ReadmeFolders() {
    std::string pattern = (fs::temp_directory_path() / "tolvane-readme-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
  }
  ReadmeFolders(const ReadmeFolders&) = delete;
  ReadmeFolders& operator=(const ReadmeFolders&) = delete;
  ~ReadmeFolders() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The mod folder, as the library spells paths, that holds the readme.
  std::wstring Add(const std::string& name, const std::string& readme) const {
    const fs::path folder = root_ / name;
    fs::create_directory(folder);
    std::ofstream out(folder / "readme.html", std::ios::binary);
    out << readme;
    if (!out) throw std::runtime_error("cannot write " + name);
    return folder.wstring();
  }

  // As Add, then the file is extended to `size` bytes with a hole, which
  // takes no disk space and reads as zeros.
  std::wstring AddSparse(const std::string& name, const std::string& readme, std::uintmax_t size) const {
    const std::wstring folder = Add(name, readme);
    fs::resize_file(root_ / name / "readme.html", size);
    return folder;
  }

 private:
  fs::path root_;
};

// A line "Key:   123 kB" of /proc/self/status, in MiB.
std::optional<double> StatusMiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  }
  return std::nullopt;
}

// Linux resets the peak resident size (VmHWM) to the current one when "5" is
// written to clear_refs, so each run's peak is its own. The memory that
// earlier runs freed goes back to the system first, or this run would reuse
// it unseen.
bool ResetPeakMemory() {
  malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

void ReadReadme(benchmark::State& state, const std::wstring& folder, std::size_t bytes) {
  if (!ResetPeakMemory()) state.SkipWithError("cannot reset the peak memory");
  const std::optional<double> start = StatusMiB("VmRSS");
  for (auto _ : state) benchmark::DoNotOptimize(tolvane::ReadModReadme(folder));
  const std::optional<double> peak = StatusMiB("VmHWM");
  if (start && peak) {
    state.counters["start_rss_MiB"] = *start;
    state.counters["peak_rss_MiB"] = *peak;
  }
  if (tolvane::ReadModReadme(folder).name != L"Better Trade Routes") state.SkipWithError("unexpected name");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

// The console report, plus the CPU time per byte of each run and their ratio
// (CPU time: the machines that run this are shared).
class PerByteReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text: the figures go to logs and notes, where colour codes are noise.
  PerByteReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto bytes = run.counters.find("file_bytes");
      if (run.error_occurred || run.run_type != Run::RT_Iteration || bytes == run.counters.end()) continue;
      nanosecondsPerByte_[static_cast<std::size_t>(bytes->second.value)] =
          run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations) / bytes->second.value;
    }
  }

  void PrintComparison() const {
    const auto small = nanosecondsPerByte_.find(kSmallSize);
    const auto large = nanosecondsPerByte_.find(kLargeSize);
    if (small == nanosecondsPerByte_.end() || large == nanosecondsPerByte_.end()) return;
    const double ratio = large->second / small->second;
    std::printf("CPU time per byte: 4 KB %.3f ns, 4 MB %.3f ns; 4 MB / 4 KB = %.2f (%s twice)\n",
                small->second, large->second, ratio, ratio <= 2.0 ? "within" : "NOT within");
  }

 private:
  std::map<std::size_t, double> nanosecondsPerByte_;
};

}  // namespace

int main(int argc, char** argv) {
  // As in the tests: the locale's character set stands in for the ANSI code page.
  std::setlocale(LC_ALL, "C.UTF-8");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const ReadmeFolders folders;
  const std::wstring small = folders.Add("Small", TypicalReadme(kSmallSize));
  const std::wstring large = folders.Add("Large", TypicalReadme(kLargeSize));
  const std::wstring sparse =
      folders.AddSparse("Sparse", TypicalReadme(tolvane::kReadmeReadLimit + 4096), kSparseSize);
  benchmark::RegisterBenchmark("ReadModReadme/4KB", ReadReadme, small, kSmallSize);
  benchmark::RegisterBenchmark("ReadModReadme/4MB", ReadReadme, large, kLargeSize)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("ReadModReadme/1GiB_sparse", ReadReadme, sparse, kSparseSize)
      ->Unit(benchmark::kMillisecond);
  PerByteReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintComparison();
  benchmark::Shutdown();
  return 0;
}
