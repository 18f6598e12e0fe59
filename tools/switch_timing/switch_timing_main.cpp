// switch_timing CASE MOVER: one timed batch of 1,000 folder moves in the
// game folder that bench/make_game.py makes with 5,000 mods (Mod0 to
// Mod4999, every fourth inactive) in the Documents folder.
//
// CASE is what moves:
//   disable-shown  "Disable all shown" with Mod0 to Mod1332 shown: their
//                  1,000 active mods go to inactivemods;
//   apply-set      a set that every fifth mod differs from (750 to disable,
//                  250 to enable).
// MOVER is who moves them:
//   library        SwitchModsTo, or PlanModSetOnDisk then ApplyModSetPlan,
//                  as the window runs them on its worker;
//   bare           a plain loop of MoveFileExW(FROM, TO, 0), the same moves
//                  in the same order, worked out before the clock starts.
// The mods' states are read from disk before the clock starts. Prints one
// line: ms=... moves=... (and, for the set, plan_ms=...).

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/bulk_switch.h"
#include "library/mod_catalog.h"
#include "library/mod_set_apply.h"
#include "library/mod_set_text.h"
#include "library/mod_switch.h"
#include "library/game_folder_in_use.h"
#include "library/platform/known_folders.h"
#include "tools/install_timing/bench_clock.h"

namespace {

using tolvane::ModEntry;
using tolvane::bench::Milliseconds;
using tolvane::bench::Now;

constexpr int kInstalled = 5000;
constexpr int kShown = 1333;  // of which every fourth is inactive already
constexpr std::size_t kMoves = 1000;

using States = std::unordered_map<std::wstring, tolvane::ModState>;

std::wstring ModName(int number) { return L"Mod" + std::to_wstring(number); }

// Each installed mod's state, by folder name; empty unless the game holds
// exactly the mods that make_game.py makes.
States StatesOf(const std::vector<ModEntry>& installed) {
  States states;
  for (const ModEntry& mod : installed) states.emplace(mod.name, mod.state);
  for (int number = 0; number < kInstalled; ++number) {
    if (states.count(ModName(number)) == 0) return {};
  }
  if (states.size() != kInstalled) return {};
  return states;
}

// The rows a filter would show, in the list's order of their numbers.
std::vector<ModEntry> ShownMods(const States& states) {
  std::vector<ModEntry> shown;
  for (int number = 0; number < kShown; ++number) {
    shown.push_back({ModName(number), states.at(ModName(number))});
  }
  return shown;
}

// The set as a player would have saved it: the mods active now, every
// fifth mod the other way round. Read back from its text, as a set file is.
tolvane::ParsedModSet DifferingSet(const States& states) {
  std::vector<std::wstring> names;
  for (int number = 0; number < kInstalled; ++number) {
    const bool active = states.at(ModName(number)) == tolvane::kModActive;
    if (active != (number % 5 == 0)) names.push_back(ModName(number));
  }
  return tolvane::ParseModSetText(tolvane::WriteModSetText(names).text);
}

struct Timed {
  double ms = 0;
  std::size_t moves = 0;
  double planMs = -1;  // the set's plan, within ms
};

// The window's gathering is not timed: only the switch it runs on its
// worker, which looks up the Documents folder itself.
Timed LibraryDisable(const tolvane::GameFolderInUse& folders, const std::vector<ModEntry>& shown) {
  tolvane::UnmonitoredWork monitor;
  const LARGE_INTEGER start = Now();
  const tolvane::WorkOutcome outcome = tolvane::SwitchModsTo(folders, shown, tolvane::kModInactive, monitor);
  const LARGE_INTEGER end = Now();
  return {Milliseconds(start, end), outcome.failed.empty() ? outcome.done.size() : 0};
}

// The plan lists both folders again, as a click on the set's name does.
Timed LibraryApply(const tolvane::GameFolderInUse& folders, const tolvane::ParsedModSet& set) {
  tolvane::UnmonitoredWork monitor;
  const LARGE_INTEGER start = Now();
  const tolvane::ModSetPlan plan = tolvane::PlanModSetOnDisk(folders, set);
  const LARGE_INTEGER planned = Now();
  const tolvane::WorkOutcome outcome = tolvane::ApplyModSetPlan(folders, plan, monitor);
  const LARGE_INTEGER end = Now();
  return {Milliseconds(start, end), outcome.failed.empty() ? outcome.done.size() : 0,
          Milliseconds(start, planned)};
}

// Each move's two full paths, from the root of the mod's state now to the
// other root.
std::vector<std::pair<std::wstring, std::wstring>> MovePaths(const tolvane::GameFolderInUse& folders,
                                                             const std::vector<ModEntry>& mods) {
  std::vector<std::pair<std::wstring, std::wstring>> paths;
  for (const ModEntry& mod : mods) {
    paths.emplace_back(
        tolvane::ModFolderPath(folders, mod).value_or(L""),
        tolvane::ModFolderPath(folders, {mod.name, tolvane::OtherState(mod.state)}).value_or(L""));
  }
  return paths;
}

// The least a program can do to make those moves: one call each, which
// fails rather than replace anything.
Timed BareMoves(const tolvane::GameFolderInUse& folders, const std::vector<ModEntry>& mods) {
  const std::vector<std::pair<std::wstring, std::wstring>> paths = MovePaths(folders, mods);
  std::size_t moved = 0;
  const LARGE_INTEGER start = Now();
  for (const auto& [from, to] : paths) moved += MoveFileExW(from.c_str(), to.c_str(), 0) ? 1 : 0;
  const LARGE_INTEGER end = Now();
  return {Milliseconds(start, end), moved};
}

struct Choice {
  bool applySet = false;  // else disable-shown
  bool bare = false;      // else library
};

std::optional<Choice> ChoiceOf(int argc, wchar_t** argv) {
  if (argc != 3) return std::nullopt;
  const std::wstring what = argv[1];
  const std::wstring mover = argv[2];
  if (what != L"disable-shown" && what != L"apply-set") return std::nullopt;
  if (mover != L"library" && mover != L"bare") return std::nullopt;
  return Choice{what == L"apply-set", mover == L"bare"};
}

Timed Run(Choice choice, const tolvane::GameFolderInUse& system, const tolvane::GameFolderInUse& folders,
          const std::vector<ModEntry>& installed, const States& states) {
  if (choice.applySet) {
    const tolvane::ParsedModSet set = DifferingSet(states);
    return choice.bare ? BareMoves(folders, tolvane::PlanModSet(set, installed).Moves())
                       : LibraryApply(system, set);
  }
  const std::vector<ModEntry> shown = ShownMods(states);
  return choice.bare ? BareMoves(folders, tolvane::ModsToSwitch(shown, tolvane::kModInactive))
                     : LibraryDisable(system, shown);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::optional<Choice> choice = ChoiceOf(argc, argv);
  if (!choice) {
    std::fputs("usage: switch_timing disable-shown|apply-set library|bare\n", stderr);
    return 1;
  }
  const tolvane::SystemKnownFolders known;
  const tolvane::GameFolderInUse system = tolvane::GameFolderInUse::Default(known);
  const tolvane::GameFolderInUse folders = system.LookedUpOnce();
  const std::vector<ModEntry> installed = tolvane::ListInstalledMods(folders);
  const States states = StatesOf(installed);
  if (states.empty()) {
    std::fputs("switch_timing: make the game first: bench/make_game.py DOCUMENTS 5000\n", stderr);
    return 2;
  }
  const Timed timed = Run(*choice, system, folders, installed, states);
  if (timed.moves != kMoves) {
    std::fprintf(stderr, "switch_timing: %zu of %zu mods moved\n", timed.moves, kMoves);
    return 3;
  }
  std::printf("ms=%.0f moves=%zu", timed.ms, timed.moves);
  if (timed.planMs >= 0) std::printf(" plan_ms=%.0f", timed.planMs);
  std::printf("\n");
  return 0;
}
