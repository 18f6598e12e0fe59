// Extraction speed on real archives.
//
//   extraction_bench ARCHIVE... [--benchmark_...]   one benchmark per archive,
//                                                   each run into an emptied folder
//   extraction_bench --once ARCHIVE DESTINATION [WORKERS]
//                                                   one extraction (by WORKERS, default
//                                                   as the program's), for timing the
//                                                   whole process against other tools
//
// bench/compare_extraction.sh generates the archives and runs the comparison.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "library/archive_extraction.h"

namespace {

namespace fs = std::filesystem;

void ExtractInto(benchmark::State& state, const fs::path& archive) {
  const fs::path destination =
      fs::temp_directory_path() / ("tolvane-extraction-bench-" + archive.stem().string());
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(destination);
    fs::create_directory(destination);
    state.ResumeTiming();
    tolvane::ExtractArchive(archive.wstring(), destination.wstring());
  }
  for (const auto& entry : fs::recursive_directory_iterator(destination)) {
    if (entry.is_regular_file()) bytes += entry.file_size();
  }
  fs::remove_all(destination);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * state.iterations()));
  state.counters["files_bytes"] = static_cast<double>(bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--once") == 0) {
    if (!fs::is_directory(argv[3])) return 2;
    const unsigned workers =
        argc == 5 ? static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10)) : tolvane::DefaultExtractionWorkers();
    const tolvane::ExtractionResult result =
        tolvane::ExtractArchive(fs::path(argv[2]).wstring(), fs::path(argv[3]).wstring(), {}, workers);
    return result.outcome == tolvane::ExtractionOutcome::kWhole ? 0 : 3;
  }
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    const fs::path archive = fs::absolute(argv[i]);
    benchmark::RegisterBenchmark(("Extract/" + archive.filename().string()).c_str(),
                                 [archive](benchmark::State& state) { ExtractInto(state, archive); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
