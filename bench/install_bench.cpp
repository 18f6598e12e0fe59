// Installs a pack of 50 mod archives end to end, the questions answered by
// the in-memory dialog, and reports the time per pack and the peak memory.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "library/mod_install.h"
#include "support/fake_dialog.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

namespace {

using tolvane::testing::FakeDialog;
using tolvane::testing::MakeZip;
using tolvane::testing::TempFolder;
using tolvane::testing::ZipEntry;

constexpr int kModsInPack = 50;

// A mod of 20 files: readme, text and some incompressible data.
std::string ModArchive(int index) {
  const std::string folder = "Mod" + std::to_string(index) + "/";
  std::vector<ZipEntry> entries{{folder, "", true},
                                {folder + "readme.html", "<body><h1>Mod: Test</h1><p>Bench mod.</p></body>"}};
  std::string noise(16 * 1024, '\0');
  unsigned state = 2166136261u + static_cast<unsigned>(index);
  // Each step is a linear congruential update whose top 8 bits become the next byte; seeding with
  // the index gives every mod different noise.
  for (char& c : noise) c = static_cast<char>((state = state * 1664525u + 1013904223u) >> 24);
  // 18 text files of 8 KiB, each one repeated letter, plus the readme and noise.bin make the 20
  // files; the folder entry comes first.
  for (int file = 0; file < 18; ++file) {
    const std::string name = folder + "data/file" + std::to_string(file);
    entries.push_back({name + ".txt", std::string(8 * 1024, static_cast<char>('a' + file % 26))});
  }
  entries.push_back({folder + "data/noise.bin", noise});
  return MakeZip(entries);
}

// On Linux ru_maxrss is counted in KiB and is the process's peak since start, so it includes
// building the pack.
long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void BM_InstallPackOf50(benchmark::State& state) {
  TempFolder temp;
  std::vector<ZipEntry> pack;
  for (int i = 0; i < kModsInPack; ++i) pack.push_back({"mod" + std::to_string(i) + ".zip", ModArchive(i)});
  temp.WriteFile("Downloads/pack.zip", MakeZip(pack, false));
  temp.MakeFolder("Documents/My Games/Orlath");

  FakeDialog dialog;
  dialog.folders.documents = temp.Path("Documents");
  dialog.folders.downloads = temp.Path("Downloads");
  dialog.window.archiveChoice = temp.Path("Downloads/pack.zip");
  for (auto _ : state) {
    state.PauseTiming();
    // Only the Mods folder is removed, untimed, so every iteration installs the same pack into the
    // same starting state.
    std::filesystem::remove_all(temp.root() / "Documents/My Games/Orlath/Mods");
    state.ResumeTiming();
    tolvane::InstallNewMod(dialog.Context(), dialog.curSel, dialog.activateChoice, dialog.monitor);
  }
  // Only the last iteration's result is checked: the list must hold exactly kModsInPack mods.
  if (dialog.modList.GetCount() != kModsInPack) state.SkipWithError("the pack was not installed whole");
  state.counters["mods"] = kModsInPack;
  // The peak covers the whole process, pack construction included, converted from KiB to MiB.
  state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
}
BENCHMARK(BM_InstallPackOf50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
