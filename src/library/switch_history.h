#pragma once

// The undo history of which mods are on: every change that Tolvane makes to
// it (a switch, a bulk switch, applying a set, the broken-mod search's start
// and its give-back) is one step, undone latest first. Deletions, installs
// and changes made outside Tolvane are not steps. The history is kept in a
// file between runs (switch_history_file.h).
//
// The window records a step once the mover has made its moves, with the
// folders it actually moved. Undo: PlanUndo says what moves now (only the
// folders whose state differs, with the step's mods that are gone named);
// the window asks first when NeedsConfirmation(), hands the switches to the
// mover, then calls RemoveLatest() and writes the file.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "library/folder_switches.h"
#include "library/mod_catalog.h"
#include "library/time_stamp.h"

namespace tolvane {

inline constexpr std::size_t kMostHistorySteps = 50;

struct SwitchStep {
  std::wstring what;  // the words the undo item shows after "Undo "
  TimeStamp when;
  FolderSwitches switches;  // the folders the step enabled, and those it disabled
};

class SwitchHistory {
 public:
  SwitchHistory() = default;
  // The steps given latest first, each recorded as Record() does.
  explicit SwitchHistory(std::vector<SwitchStep> latestFirst);

  // Latest first; at most kMostHistorySteps.
  const std::vector<SwitchStep>& Steps() const { return steps_; }
  // nullptr when there is nothing to undo.
  const SwitchStep* Latest() const { return steps_.empty() ? nullptr : &steps_.front(); }

  // Makes `step` the latest and drops the oldest beyond kMostHistorySteps.
  // Control characters in its words become spaces (it is one line in the
  // file and one menu item); names that Windows could not hold as a folder
  // are left out (no mod folder can bear them); a step that then switches
  // nothing is not recorded.
  void Record(SwitchStep step);
  // Removes the latest step, once it is undone; nothing when there is none.
  void RemoveLatest();

 private:
  std::vector<SwitchStep> steps_;
};

// The words of the usual steps: `Enable "Harbor Lights"` (the mod as the
// list shows it), `Disable 57 mods`, `Apply "Co-op night"`.
std::wstring SwitchWords(ModState newState, const std::wstring& shownName);
std::wstring BulkSwitchWords(ModState newState, std::size_t count);
std::wstring ApplySetWords(const std::wstring& setName);

// "Undo " and the latest step's words, or "Undo" alone when there is nothing
// to undo (the item is greyed then). A menu shows "&" as an access key: the
// window doubles it.
std::wstring UndoItemText(const SwitchHistory& history);

// What undoing the latest step moves now: the folders it enabled that are
// active now are disabled, those it disabled that are inactive now are
// enabled; the others already are as before and stay. Names are spelled as
// on disk. The step's mods that are no longer installed are named and
// skipped.
struct UndoPlan {
  std::wstring what;                  // the step's words
  FolderSwitches switches;            // what the mover makes
  std::vector<std::wstring> missing;  // the step's folders not installed now
  // A switch of one mod is undone without a question.
  bool NeedsConfirmation() const { return switches.Count() > 1; }
};
// nullopt when there is nothing to undo.
std::optional<UndoPlan> PlanUndo(const SwitchHistory& history, const InstalledMods& installed);

// The question asked before an undo that switches more than one mod, e.g.
// `Undo Disable 57 mods? 57 mods will be enabled.`, with a line naming the
// mods that are skipped because they are no longer installed.
std::wstring UndoConfirmation(const UndoPlan& plan);

}  // namespace tolvane
