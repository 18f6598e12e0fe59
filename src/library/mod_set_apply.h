#pragma once

// Applying a mod set: the plan of which folders move, made from the mods on
// disk; the question that says what will change; the moves themselves, on
// the worker, the way the bulk switch makes them (bulk_switch.h). Only
// folders whose state differs move; a set never deletes, installs or
// renames a mod, and its text never becomes part of a path: every move is
// of an installed mod's folder, by the name the file system gave it.
//
// The window's part: on a click on a set's name (or "Apply a set from the
// clipboard") it reads the set (mod_set_store.h, or ParseModSetText),
// shows a refusal with RefusalMessage, makes the plan with
// PlanModSetOnDisk, asks ApplySetQuestion and, on Yes, runs ApplyModSetPlan
// on the worker; at the end one rebuild and the outcome's message.

#include <string>
#include <string_view>
#include <vector>

#include "library/folder_switches.h"
#include "library/mod_catalog.h"
#include "library/mod_set_text.h"
#include "library/game_folder_in_use.h"
#include "library/work_monitor.h"
#include "library/work_outcome.h"
#include "library/yes_no_question.h"

namespace tolvane {

// What applying a set changes: every installed mod ends active when the set
// names it (in any case), inactive when it does not.
struct ModSetPlan {
  // Installed mods, each with the state it has now, in the list's
  // collation of their folder names.
  std::vector<ModEntry> toEnable;          // inactive, named by the set
  std::vector<ModEntry> toDisable;         // active, not named by the set
  std::vector<std::wstring> notInstalled;  // the set's names that no installed mod has, in its order
  std::vector<IgnoredLine> ignored;        // the set's lines that name no folder

  // Every move, each mod with the state it has now: those to enable, then
  // those to disable.
  std::vector<ModEntry> Moves() const;
  // The same as the folder names to enable and to disable.
  FolderSwitches Switches() const;
};

// The plan for `set` (one that was not refused) against `installed` mods.
ModSetPlan PlanModSet(const ParsedModSet& set, const std::vector<ModEntry>& installed);
// The same against the mods on disk now (ListInstalledMods).
ModSetPlan PlanModSetOnDisk(const GameFolderInUse& game, const ParsedModSet& set);

// `Apply "Co-op night"? 12 mods will be enabled and 40 disabled.`, then,
// when the set names mods that are not installed,
// `3 mods of this set are not installed: A, B, C` (at most ten named, then
// "and N more"), then the lines ignored (IgnoredLinesLine); caption
// "Tolvane". With nothing to move it says "No mod will change.".
YesNoQuestion ApplySetQuestion(std::wstring_view name, const ModSetPlan& plan);
// The same for the clipboard's set: `Apply the set from the clipboard? ...`.
YesNoQuestion ApplyClipboardSetQuestion(const ModSetPlan& plan);

// Makes the plan's moves (SwitchEachMod, bulk_switch.h): in its order, one
// folder at a time ("Switching N mods" on the progress row), the stop asked
// for before each, a failed move left where it was and reported at the end
// as the bulk switch reports it. Mods not installed are skipped. Runs on
// any thread.
WorkOutcome ApplyModSetPlan(const GameFolderInUse& game, const ModSetPlan& plan, WorkMonitor& monitor);

// Whether the active mods of `installed` are exactly the set's installed
// mods: applying it would move nothing. Its names that no mod has now do
// not count, so a set stays checked after it was applied. False for a
// refused set.
bool IsAppliedSet(const ParsedModSet& set, const std::vector<ModEntry>& installed);

// The sets' part of the "Mod sets" menu: each saved set by name, in the
// list's collation, checked when IsAppliedSet against `installed`.
struct ModSetMenuItem {
  std::wstring name;
  bool checked = false;
};
std::vector<ModSetMenuItem> ModSetMenuItems(const GameFolderInUse& game,
                                            const std::vector<ModEntry>& installed);

// The catalog's mods (the list's rows, in its order), and the folder names
// of its active ones: what "Save active mods as a set..." saves and "Copy
// active mods as text" copies (WriteModSetText).
std::vector<ModEntry> CatalogMods(const ModCatalog& catalog);
std::vector<std::wstring> ActiveModNames(const ModCatalog& catalog);

}  // namespace tolvane
