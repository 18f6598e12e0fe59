#pragma once

// The broken-mod search's tests on disk: what moves to set a test up, and
// whether the mods on disk still are as the current test set them up (a
// search survives a restart; the game's folder may change meanwhile).

#include <string>
#include <vector>

#include "library/broken_mod_search.h"
#include "library/folder_switches.h"

namespace tolvane {

// What moves from the test set up before the current one to the current
// one: only the suspects whose state differs. Before the first test every
// suspect is on, as the search found them.
FolderSwitches SwitchesFromPreviousTest(const BrokenModSearch& search);

// What moves to set the current test up on the mods installed now: only the
// suspects whose state differs, spelled as on disk. Suspects no longer
// installed are skipped (DifferencesFromTest names them).
FolderSwitches SwitchesToSetUp(const BrokenModSearch& search, const InstalledMods& installed);

// A suspect that is not as the current test sets it up.
struct SetUpDifference {
  std::size_t suspect = 0;  // index into the search's Suspects()
  bool wantedOn = false;    // what the test has it
  bool installed = false;   // false: the mod is gone; else it is on where the test has it off, or off
};
std::vector<SetUpDifference> DifferencesFromTest(const BrokenModSearch& search,
                                                 const InstalledMods& installed);

// The folders of the mods the search found, for giving the mods back with
// them off.
std::vector<std::wstring> CulpritFolders(const BrokenModSearch& search);

}  // namespace tolvane
