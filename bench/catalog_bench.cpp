// The catalog rebuild of a large game folder, which reads each row's readme
// once, against the bare cost of listing both mod folders and reading every
// readme once. Three quarters of the mods are
// active, half of them have a 3 KB readme.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>
#include <memory>
#include <string>

#include "library/mod_catalog.h"
#include "library/platform/file_system.h"
#include "library/readme_reader.h"
#include "support/fake_dialog.h"
#include "support/temp_folder.h"

namespace {

using tolvane::testing::FakeDialog;
using tolvane::testing::TempFolder;

std::string Readme(int index) {
  std::string text = "<html><body><h1>Mod " + std::to_string(index) + "</h1><p>";
  while (text.size() < 3000) text += "A description that goes on for a while. ";
  return text + "</p></body></html>";
}

// A game folder with `count` mods, made once per size.
class GameFolder {
 public:
  explicit GameFolder(int count) {
    for (int i = 0; i < count; ++i) {
      const std::string folder = std::string(i % 4 == 3 ? "inactivemods" : "Mods") + "/Mod" + std::to_string(i);
      if (i % 2 == 0) {
        temp_.WriteFile(kGame + folder + "/readme.html", Readme(i));
      } else {
        temp_.MakeFolder(kGame + folder);
      }
    }
    dialog_.folders.documents = temp_.Path("Documents");
  }
  FakeDialog& dialog() { return dialog_; }
  std::wstring Root(const char* folder) const { return temp_.Path(kGame + folder); }

 private:
  static inline const std::string kGame = "Documents/My Games/Orlath/";
  TempFolder temp_;
  FakeDialog dialog_;
};

GameFolder& GameOf(int count) {
  static std::map<int, std::unique_ptr<GameFolder>> games;
  auto& game = games[count];
  if (!game) game = std::make_unique<GameFolder>(count);
  return *game;
}

void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// What the dialog does: the rebuild, which reads each row's readme once and
// orders the rows by the names they show.
void BM_CatalogRebuild(benchmark::State& state) {
  GameFolder& game = GameOf(static_cast<int>(state.range(0)));
  FakeDialog& dialog = game.dialog();
  for (auto _ : state) tolvane::RefreshModList(dialog.Context(), dialog.curSel);
  if (dialog.modList.GetCount() != state.range(0)) state.SkipWithError("mods missing from the catalog");
  ReportPeakMemory(state);
}

// The least any rebuild must do: list both folders, read each readme once.
void BM_BareListingAndReadmes(benchmark::State& state) {
  GameFolder& game = GameOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const char* root : {"Mods", "inactivemods"}) {
      const std::wstring folder = game.Root(root);
      for (const tolvane::FolderEntry& entry : tolvane::ListFolder(folder)) {
        benchmark::DoNotOptimize(tolvane::ReadModReadme(folder + L"\\" + entry.name));
      }
    }
  }
  ReportPeakMemory(state);
}

BENCHMARK(BM_CatalogRebuild)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareListingAndReadmes)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
