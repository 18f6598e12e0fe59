// Disabling 1,000 of 5,000 mods with the bulk switch, against a bare loop
// making the same 1,000 folder renames. Each iteration moves the 1,000 the
// other way, so that both always move the same folders between the same
// two folders of 4,000 and 1,000 mods.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "library/bulk_switch.h"
#include "library/game_folder_in_use.h"
#include "library/mod_switch.h"
#include "library/platform/file_system.h"
#include "support/fake_dialog.h"
#include "support/temp_folder.h"

namespace {

using tolvane::ModEntry;
using tolvane::testing::FixedKnownFolders;
using tolvane::testing::TempFolder;

constexpr int kInstalled = 5000;
constexpr int kSwitched = 1000;
const std::string kGame = "Documents/My Games/Orlath/";

std::string ModName(int index) { return "Mod " + std::to_string(index); }

// 5,000 active mods, each with a readme, made once.
class Game {
 public:
  Game() {
    for (int i = 0; i < kInstalled; ++i)
      temp_.WriteFile(kGame + "Mods/" + ModName(i) + "/readme.html", "<h1>Mod</h1>");
    temp_.MakeFolder(kGame + "inactivemods");
    folders_.documents = temp_.Path("Documents");
  }
  const tolvane::GameFolderInUse& inUse() const { return inUse_; }
  std::string Native(const std::string& relative) const {
    return (temp_.root() / (kGame + relative)).string();
  }
  std::wstring Path(const std::string& relative) const { return temp_.Path(kGame + relative); }

 private:
  TempFolder temp_;
  FixedKnownFolders folders_;
  tolvane::GameFolderInUse inUse_ = tolvane::GameFolderInUse::Default(folders_);
};

Game& TheGame() {
  static Game game;
  return game;
}

// Every fifth mod: spread over the folder as a filter would leave them.
std::vector<ModEntry> SwitchedMods() {
  std::vector<ModEntry> mods;
  for (int i = 0; i < kInstalled; i += kInstalled / kSwitched) {
    const std::string name = ModName(i);
    mods.push_back({std::wstring(name.begin(), name.end()), tolvane::kModActive});
  }
  return mods;
}

void BM_BulkSwitch(benchmark::State& state) {
  Game& game = TheGame();
  std::vector<ModEntry> mods = SwitchedMods();
  tolvane::UnmonitoredWork monitor;
  for (auto _ : state) {
    const tolvane::WorkOutcome outcome = tolvane::SwitchEachMod(game.inUse(), mods, monitor);
    if (outcome.done.size() != mods.size()) state.SkipWithError("a mod did not move");
    for (ModEntry& mod : mods) mod.state = tolvane::OtherState(mod.state);
  }
  // Each run starts from the same folders.
  if (mods.front().state != tolvane::kModActive) tolvane::SwitchEachMod(game.inUse(), mods, monitor);
  state.counters["mods"] = static_cast<double>(mods.size());
}

// The library's own move of each folder (file_system.h), which never
// replaces and resolves every name without regard to case, without the
// switch around it.
void BM_LibraryMoves(benchmark::State& state) {
  Game& game = TheGame();
  std::vector<std::pair<std::wstring, std::wstring>> moves;
  for (int i = 0; i < kInstalled; i += kInstalled / kSwitched) {
    moves.emplace_back(game.Path("Mods/" + ModName(i)), game.Path("inactivemods/" + ModName(i)));
  }
  const auto moveAll = [&] {
    for (auto& [from, to] : moves) {
      if (!tolvane::MoveWithoutReplacing(from, to)) state.SkipWithError("a move failed");
      std::swap(from, to);
    }
  };
  bool moved = false;
  for (auto _ : state) {
    moveAll();
    moved = !moved;
  }
  if (moved) moveAll();
  state.counters["mods"] = static_cast<double>(moves.size());
}

// The least that moving those folders takes: one rename each.
void BM_BareRenames(benchmark::State& state) {
  Game& game = TheGame();
  std::vector<std::pair<std::string, std::string>> moves;
  for (int i = 0; i < kInstalled; i += kInstalled / kSwitched) {
    moves.emplace_back(game.Native("Mods/" + ModName(i)), game.Native("inactivemods/" + ModName(i)));
  }
  const auto renameAll = [&] {
    for (auto& [from, to] : moves) {
      if (std::rename(from.c_str(), to.c_str()) != 0) state.SkipWithError("a rename failed");
      std::swap(from, to);
    }
  };
  bool moved = false;
  for (auto _ : state) {
    renameAll();
    moved = !moved;
  }
  if (moved) renameAll();
  state.counters["mods"] = static_cast<double>(moves.size());
}

BENCHMARK(BM_BulkSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryMoves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRenames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
