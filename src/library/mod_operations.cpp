#include "library/mod_operations.h"

#include <optional>

#include "library/bounded_path.h"
#include "library/debug_lines.h"
#include "library/folder_tree.h"
#include "library/game_folder.h"
#include "library/mod_catalog.h"
#include "library/mod_switch.h"
#include "library/platform/file_system.h"
#include "library/platform/recycle_bin.h"

namespace tolvane {
namespace {

constexpr std::wstring_view kCannotOpenCaption = L"Cannot open";
constexpr std::wstring_view kDeleteCaption = L"Delete mod";

// Files held open by another program, or denied to the user, stay with the
// folders above them, so the mod is listed again: the player is told why,
// and where to look.
std::wstring NotWhollyDeleted(const ModEntry& entry, const std::wstring& folder) {
  return L"\"" + entry.name + L"\" was not deleted completely: some of its files could not be removed.\n\n" +
         folder;
}

// The system is asked before the player, so that the question says whether
// the deletion can be undone.
std::wstring DeletionQuestion(const std::wstring& shown, const std::wstring& folder, bool hasBin) {
  return L"Delete \"" + shown + L"\"?\n\n" + folder + L"\n\n" +
         (hasBin ? L"It goes to the Recycle Bin."
                 : L"It will be deleted for good: there is no Recycle Bin for this folder.");
}

std::wstring RefusedByTheBin(const std::wstring& shown) {
  return L"The Recycle Bin cannot take \"" + shown + L"\". Delete it for good?";
}

// No is the default: a deletion needs a deliberate Yes.
bool PlayerAgrees(DialogWindow& window, const std::wstring& question) {
  return window.ShowMessage(question, std::wstring(kDeleteCaption),
                            DialogWindow::kYesNoQuestion | DialogWindow::kDefaultNo) ==
         DialogWindow::kAnswerYes;
}

// True when part of what the player agreed to delete is still there. After
// a Yes that promised the bin, a bin that refuses the folder (too large;
// under Wine, on another Linux file system) leaves it whole unless the
// player agrees to lose it.
bool LeftBehind(DialogWindow& window, const std::wstring& shown, const std::wstring& folder, bool hasBin) {
  if (!hasBin) return !DeleteFolderTree(folder);
  if (MoveToRecycleBin(folder)) return false;
  return PlayerAgrees(window, RefusedByTheBin(shown)) && !DeleteFolderTree(folder);
}

// A button that does nothing looks broken: a request the shell refused is
// shown with what was to be opened and the system's reason.
void OpenThroughShell(DialogWindow& window, const std::wstring& target) {
  const std::optional<std::wstring> reason = window.ShellOpen(target);
  if (!reason) return;
  std::wstring text = L"Tolvane could not open\n\n" + target;
  if (!reason->empty()) text += L"\n\n" + *reason;
  window.ShowMessage(text, std::wstring(kCannotOpenCaption), DialogWindow::kOkError);
}

}  // namespace

// A nameless row names no mod, so nothing is said about it.
void ToggleModState(const DialogContext& dialog, int row) {
  const std::optional<ModEntry> entry = ReadModEntry(dialog.catalog, row);
  if (!entry) return;
  const ModSwitch moved = SwitchModFolder(dialog.game, *entry);
  if (moved.result == ModSwitch::Result::kNamesNothing) return;
  if (moved.result == ModSwitch::Result::kNotMoved) {
    const std::wstring why = NotSwitchedMessage(*entry, moved.why);
    WriteDebugLine(L"Switch: " + why);
    dialog.window.ShowMessage(why, std::wstring(kNotSwitchedCaption), DialogWindow::kOkError);
    return;
  }
  const ModState target = OtherState(entry->state);
  dialog.catalog.SetState(row, target);
  dialog.modList.SetItemData(row, target);
  dialog.modList.Invalidate(false);
}

void DeleteMod(const DialogContext& dialog, int row, int& curSel) {
  const CatalogRow* listed = dialog.catalog.Row(row);
  if (listed == nullptr) return;
  const ModEntry entry = listed->mod;
  const std::optional<std::wstring> folder = ModFolderPath(dialog.game, entry);
  if (!folder || !PathExists(*folder)) return;
  const std::wstring shown = listed->ShownName();  // the rebuild below replaces the row
  const bool hasBin = HasRecycleBin(*folder);
  if (!PlayerAgrees(dialog.window, DeletionQuestion(shown, *folder, hasBin))) return;
  const bool leftBehind = LeftBehind(dialog.window, shown, *folder, hasBin);
  RefreshModList(dialog, curSel);
  if (leftBehind) {
    const std::wstring why = NotWhollyDeleted(entry, *folder);
    WriteDebugLine(L"Delete: " + why);
    dialog.window.ShowMessage(why, std::wstring(kDeleteCaption), DialogWindow::kOkError);
  }
}

void OpenModReadme(const DialogContext& dialog, int row) {
  const std::optional<ModEntry> entry = ReadModEntry(dialog.catalog, row);
  if (!entry) return;
  const std::optional<std::wstring> folder = ModFolderPath(dialog.game, *entry);
  if (!folder) return;
  const std::optional<std::wstring> readme = ChildPath(*folder, kReadmeFile);
  if (readme && PathExists(*readme)) OpenThroughShell(dialog.window, *readme);
}

void OpenModFolder(const DialogContext& dialog, int row) {
  const std::optional<ModEntry> entry = ReadModEntry(dialog.catalog, row);
  if (!entry) return;
  const std::optional<std::wstring> folder = ModFolderPath(dialog.game, *entry);
  if (folder && IsFolder(*folder)) OpenThroughShell(dialog.window, *folder);
}

// Before the game has made its folder, the folder is made, so that the
// player sees where mods go.
void OpenGameFolder(const DialogContext& dialog) {
  const GameFolderMade made = dialog.game.Ensure();
  if (made.path) {
    OpenThroughShell(dialog.window, *made.path);
  } else {
    dialog.window.ShowMessage(made.problem, std::wstring(kCannotOpenCaption), DialogWindow::kOkError);
  }
}

void OpenModPortal(const DialogContext& dialog) {
  OpenThroughShell(dialog.window, std::wstring(kModPortalAddress));
}

}  // namespace tolvane
