#include "library/bulk_switch.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "library/mod_switch.h"
#include "library/window_seams.h"

namespace tolvane {
namespace {

// A folder that cannot be named cannot be moved either; the switch of one
// mod says nothing of it, but a list that leaves a mod out must.
std::wstring WordsFor(const ModSwitch& moved) {
  if (moved.result == ModSwitch::Result::kNamesNothing) return L"Tolvane cannot find the game's folder.";
  return NotSwitchedLine(moved.why);
}

// What the moves came to so far, and how many of the mods that stayed were
// to be disabled, for the message's verb.
class SwitchTally {
 public:
  void Add(const ModEntry& mod, const ModSwitch& moved) {
    if (moved.result == ModSwitch::Result::kMoved) {
      outcome_.done.push_back(mod.name);
      return;
    }
    outcome_.failed.push_back({mod.name, WordsFor(moved)});
    if (mod.state == kModActive) ++failedToDisable_;
  }
  void Stopped() { outcome_.stopped = true; }

  WorkOutcome Outcome() && {
    if (!outcome_.failed.empty()) outcome_.message = FailuresMessage();
    return std::move(outcome_);
  }

 private:
  WorkMessage FailuresMessage() const {
    std::wstring text = CountOfMods(outcome_.failed.size()) + L" could not be " + FailedVerb() + L".";
    AppendWorkLines(text, {&outcome_.failed});
    return {text, std::wstring(kModsNotSwitchedCaption), DialogWindow::kOkError};
  }

  // "switched" when the failures went both ways.
  std::wstring FailedVerb() const {
    if (failedToDisable_ == outcome_.failed.size()) return L"disabled";
    return failedToDisable_ == 0 ? L"enabled" : L"switched";
  }

  WorkOutcome outcome_;
  std::size_t failedToDisable_ = 0;
};

}  // namespace

std::wstring CountOfMods(std::size_t count) {
  return std::to_wstring(count) + (count == 1 ? L" mod" : L" mods");
}

std::wstring SwitchAllMenuText(ModState target, bool narrowed) {
  return std::wstring(target == kModActive ? L"Enable all" : L"Disable all") + (narrowed ? L" shown" : L"");
}

std::vector<ModEntry> ModsToSwitch(const std::vector<ModEntry>& shown, ModState target) {
  std::vector<ModEntry> mods;
  std::copy_if(shown.begin(), shown.end(), std::back_inserter(mods),
               [&](const ModEntry& mod) { return (mod.state == kModActive) != (target == kModActive); });
  return mods;
}

YesNoQuestion SwitchAllQuestion(ModState target, std::size_t count) {
  return {(target == kModActive ? L"Enable " : L"Disable ") + CountOfMods(count) + L"?",
          std::wstring(kSwitchQuestionCaption)};
}

std::wstring SwitchingLabel(std::size_t count) { return L"Switching " + CountOfMods(count); }

// One lookup of the Documents folder serves every move: asking the system
// for each path would cost more than the moves themselves under Wine.
WorkOutcome SwitchEachMod(const GameFolderInUse& gameInUse, const std::vector<ModEntry>& mods,
                          WorkMonitor& monitor) {
  const GameFolderInUse game = gameInUse.LookedUpOnce();
  SwitchTally tally;
  monitor.ItemBegun(SwitchingLabel(mods.size()), 1, 1);
  monitor.Advanced(0, mods.size());
  for (std::size_t i = 0; i < mods.size(); ++i) {
    if (monitor.StopRequested()) {
      tally.Stopped();
      break;
    }
    tally.Add(mods[i], SwitchModFolder(game, mods[i]));
    monitor.Advanced(i + 1, mods.size());
  }
  return std::move(tally).Outcome();
}

WorkOutcome SwitchModsTo(const GameFolderInUse& game, const std::vector<ModEntry>& mods, ModState target,
                         WorkMonitor& monitor) {
  return SwitchEachMod(game, ModsToSwitch(mods, target), monitor);
}

}  // namespace tolvane
