/*
 * Turns the broken-mod search's current test into folder moves. SwitchesFromPreviousTest compares
 * the current test's bits with the last answered test, or with all on before the first.
 * SwitchesToSetUp compares them with the installed mods through DifferencesFromTest. Suspect
 * indices from the search index every vector here.
 */
#include "library/search_setup.h"

namespace tolvane {
namespace {

void AddSwitch(FolderSwitches& switches, const std::wstring& folder, bool on) {
  (on ? switches.enable : switches.disable).push_back(folder);
}

}  // namespace

FolderSwitches SwitchesFromPreviousTest(const BrokenModSearch& search) {
  const std::vector<bool>& now = search.CurrentTest();
  const std::vector<bool> allOn(now.size(), true);
  // For example, now {1,0,1} after all on disables suspect 1 only.
  const std::vector<bool>& before = search.Answered().empty() ? allOn : search.Answered().back().on;
  FolderSwitches switches;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (now[i] != before[i]) AddSwitch(switches, search.Suspects()[i].folder, now[i]);
  }
  return switches;
}

FolderSwitches SwitchesToSetUp(const BrokenModSearch& search, const InstalledMods& installed) {
  FolderSwitches switches;
  for (const SetUpDifference& difference : DifferencesFromTest(search, installed)) {
    if (!difference.installed) continue;
    // mod is found here, since installed is true only when Find returned one; its name is the
    // spelling on disk.
    const ModEntry* mod = installed.Find(search.Suspects()[difference.suspect].folder);
    AddSwitch(switches, mod->name, difference.wantedOn);
  }
  return switches;
}

std::vector<SetUpDifference> DifferencesFromTest(const BrokenModSearch& search,
                                                 const InstalledMods& installed) {
  std::vector<SetUpDifference> differences;
  for (std::size_t i = 0; i < search.Suspects().size(); ++i) {
    const bool wantedOn = search.CurrentTest()[i];
    const ModEntry* mod = installed.Find(search.Suspects()[i].folder);
    // A missing mod always counts as a difference; an installed one counts only when its active
    // state differs from wantedOn.
    if (!mod || (mod->state == kModActive) != wantedOn) differences.push_back({i, wantedOn, mod != nullptr});
  }
  return differences;
}

std::vector<std::wstring> CulpritFolders(const BrokenModSearch& search) {
  std::vector<std::wstring> folders;
  for (const std::size_t culprit : search.Culprits()) folders.push_back(search.Suspects()[culprit].folder);
  return folders;
}

}  // namespace tolvane
