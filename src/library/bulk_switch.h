#pragma once

// Switching many mods in one action ("Disable all shown", applying a mod
// set): the texts the window shows around it, and the work itself, which
// runs on the worker.
//
// The window's part: it gathers the mods to switch on its own thread (the
// rows shown, in the list's order, or a set's plan), asks the question,
// locks its controls and runs SwitchModsTo or SwitchEachMod on the worker
// with a monitor that shows the progress row; at the end it rebuilds the
// list once, keeping the filter, and shows the outcome's message when there
// is one.

#include <string>
#include <string_view>
#include <vector>

#include "library/mod_catalog.h"
#include "library/game_folder_in_use.h"
#include "library/work_monitor.h"
#include "library/work_outcome.h"
#include "library/yes_no_question.h"

namespace tolvane {

inline constexpr std::wstring_view kSwitchQuestionCaption = L"Tolvane";
inline constexpr std::wstring_view kModsNotSwitchedCaption = L"Mods not switched";

// "57 mods", "1 mod".
std::wstring CountOfMods(std::size_t count);

// The context menu's item for switching every mod shown to `target`:
// "Enable all shown" / "Disable all shown" while something narrows the
// list, "Enable all" / "Disable all" while nothing does. The window adds
// its key names ("\tCtrl+Shift+E") where it shows them.
std::wstring SwitchAllMenuText(ModState target, bool narrowed);

// Of `shown`, in their order, the mods not in `target` now: the ones the
// command moves. None: its item is greyed (as it is while mod support is
// off).
std::vector<ModEntry> ModsToSwitch(const std::vector<ModEntry>& shown, ModState target);

// "Disable 57 mods?" / "Enable 1 mod?", for `count` mods going to `target`;
// caption kSwitchQuestionCaption.
YesNoQuestion SwitchAllQuestion(ModState target, std::size_t count);

// "Switching 57 mods": the progress row's text while they move.
std::wstring SwitchingLabel(std::size_t count);

// Moves each mod of `mods` (its folder name and the state it has now) to
// the other state, in the order given, one folder move each: the move that
// ToggleModState makes (mod_switch.h). A mod whose move fails stays where
// it is and gives one line of `failed` (its folder name, and the words of
// the switch's own message); the others go on. The monitor hears
// ItemBegun(SwitchingLabel(n), 1, 1), then Advanced(i, n) as each mod is
// done; StopRequested is asked before each move, and a stop leaves every
// mod moved so far where it now is (`stopped` set).
//
// The outcome: `done` the folder names moved, in order; `failed` as said;
// `message` (caption kModsNotSwitchedCaption, an error) when any failed,
// naming at most ten, then "and N more"; none when all moved or the player
// stopped with none failed. `select` stays empty: the current row keeps
// its mod. Runs on any thread: it touches the files alone, and asks
// `folders` for the Documents folder once, at its start.
WorkOutcome SwitchEachMod(const GameFolderInUse& game, const std::vector<ModEntry>& mods,
                          WorkMonitor& monitor);

// SwitchEachMod of ModsToSwitch(mods, target): every mod of `mods` ends in
// `target`, those already there untouched.
WorkOutcome SwitchModsTo(const GameFolderInUse& game, const std::vector<ModEntry>& mods, ModState target,
                         WorkMonitor& monitor);

}  // namespace tolvane
