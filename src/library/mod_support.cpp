#include "library/mod_support.h"

#include <optional>
#include <string>
#include <string_view>

#include "library/game_folder.h"
#include "library/platform/profile_ini.h"

namespace tolvane {
namespace {

const wchar_t kSection[] = L"Gameplay";
const wchar_t kKey[] = L"EnableMods";
constexpr std::wstring_view kSwitchCaption = L"Game mod support";

// nullopt when the Documents folder cannot be resolved: then no file is read
// or written, since the path would name a folder at a drive's root.
std::optional<std::wstring> PrefsPath(const GameFolderInUse& game) {
  return game.Path({L"\\", kPrefsFile});
}

void ShowWriteFailure(const DialogContext& dialog, const std::wstring& path, const std::wstring& problem) {
  std::wstring text = L"Tolvane cannot write the game's settings:\n\n" + path;
  if (!problem.empty()) text += L"\n\n" + problem;
  dialog.window.ShowMessage(text, std::wstring(kSwitchCaption), DialogWindow::kOkError);
}

}  // namespace

void ReadModSupport(const DialogContext& dialog) {
  const std::optional<std::wstring> prefs = PrefsPath(dialog.game);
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
// but unchecked (an indeterminate one too) counts as on. GameFolder is made
// when the game has not made it yet; afterwards the check box and the list
// show what the file holds, so a write that failed is not shown as done.
void SetModSupport(const DialogContext& dialog) {
  const bool on = dialog.modSupport.GetCheck() != CheckBoxControl::kUnchecked;
  const GameFolderMade made = dialog.game.Ensure();
  const std::optional<std::wstring> prefs = PrefsPath(dialog.game);
  if (!made.path) {
    dialog.window.ShowMessage(made.problem, std::wstring(kSwitchCaption), DialogWindow::kOkError);
  } else if (!prefs) {
    ShowWriteFailure(dialog, *made.path, {});
  } else if (const FileChange written = WriteProfileValue(kSection, kKey, on ? L"1" : L"0", *prefs);
             !written.done) {
    ShowWriteFailure(dialog, *prefs, written.problem);
  }
  ReadModSupport(dialog);
}

}  // namespace tolvane
