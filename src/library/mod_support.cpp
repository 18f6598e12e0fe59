#include "library/mod_support.h"

#include <optional>
#include <string>

#include "library/game_folder.h"
#include "library/platform/profile_ini.h"

namespace tolvane {
namespace {

const wchar_t kSection[] = L"Gameplay";
const wchar_t kKey[] = L"EnableMods";

// nullopt when the Documents folder cannot be resolved: then no file is read
// or written, since the path would name a folder at a drive's root.
std::optional<std::wstring> PrefsPath(const KnownFolders& folders) {
  return GamePath(folders, {L"\\", kPrefsFile});
}

}  // namespace

void ReadModSupport(const DialogContext& dialog) {
  const std::optional<std::wstring> prefs = PrefsPath(dialog.folders);
  const int value = prefs ? ReadProfileInteger(kSection, kKey, 0, *prefs) : 0;
  if (value == 1) {
    dialog.modList.Enable(true);
    dialog.modSupport.SetCheck(CheckBoxControl::kChecked);
  } else {
    dialog.modSupport.SetCheck(CheckBoxControl::kUnchecked);
    dialog.modList.Enable(false);
  }
}

// The check box is automatic: the click has already toggled it. Any state
// but unchecked (an indeterminate one too) counts as on.
void SetModSupport(const DialogContext& dialog) {
  const std::optional<std::wstring> prefs = PrefsPath(dialog.folders);
  const bool on = dialog.modSupport.GetCheck() != CheckBoxControl::kUnchecked;
  if (prefs) WriteProfileValue(kSection, kKey, on ? L"1" : L"0", *prefs);
  dialog.modList.Enable(on);
}

}  // namespace tolvane
