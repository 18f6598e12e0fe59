#include "library/mod_operations.h"

#include <optional>

#include "library/bounded_path.h"
#include "library/folder_tree.h"
#include "library/game_folder.h"
#include "library/mod_catalog.h"
#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

std::optional<std::wstring> ModRoot(const KnownFolders& folders, bool active) {
  return GamePath(folders, {L"\\", active ? kActiveFolder : kInactiveFolder});
}

// The folder that holds the row's mod: Mods for state 1, inactivemods for
// any other value.
std::optional<std::wstring> MatchingRoot(const KnownFolders& folders, const ModEntry& entry) {
  return ModRoot(folders, entry.state == kModActive);
}

// The row's mod folder. An empty name would name the root itself, with
// every mod in it, so it names nothing.
std::optional<std::wstring> ModFolder(const KnownFolders& folders, const ModEntry& entry) {
  if (entry.name.empty()) return std::nullopt;
  const std::optional<std::wstring> root = MatchingRoot(folders, entry);
  if (!root) return std::nullopt;
  return ChildPath(*root, entry.name);
}

}  // namespace

void ToggleModState(const DialogContext& dialog, int row) {
  const std::optional<ModEntry> entry = ReadModEntry(dialog.modList, row);
  if (!entry) return;
  const bool wasActive = entry->state == kModActive;
  const std::optional<std::wstring> sourceRoot = ModRoot(dialog.folders, wasActive);
  const std::optional<std::wstring> targetRoot = ModRoot(dialog.folders, !wasActive);
  if (!sourceRoot || !targetRoot) return;
  CreateFolder(*targetRoot);
  if (entry->name.empty()) return;
  const std::optional<std::wstring> source = ChildPath(*sourceRoot, entry->name);
  const std::optional<std::wstring> target = ChildPath(*targetRoot, entry->name);
  if (!source || !target || !MoveWithoutReplacing(*source, *target)) return;
  dialog.modList.SetItemData(row, wasActive ? kModInactive : kModActive);
  dialog.modList.Invalidate(false);
}

void DeleteMod(const DialogContext& dialog, int row, int& curSel) {
  const std::optional<ModEntry> entry = ReadModEntry(dialog.modList, row);
  if (!entry) return;
  const std::optional<std::wstring> folder = ModFolder(dialog.folders, *entry);
  if (!folder || !PathExists(*folder)) return;
  if (dialog.window.ShowMessage(L"Are you sure you want to delete the selected mod?", L"Delete mod",
                                DialogWindow::kYesNoQuestion) != DialogWindow::kAnswerYes) {
    return;
  }
  DeleteFolderTree(*folder);
  RefreshModList(dialog, curSel);
}

void OpenModReadme(const DialogContext& dialog, int row) {
  const std::optional<ModEntry> entry = ReadModEntry(dialog.modList, row);
  if (!entry) return;
  const std::optional<std::wstring> root = MatchingRoot(dialog.folders, *entry);
  if (!root) return;
  const std::optional<std::wstring> readme = BoundedJoin({*root, L"\\", entry->name, L"\\", kReadmeFile});
  if (readme && PathExists(*readme)) dialog.window.ShellOpen(*readme);
}

void OpenGameFolder(const DialogContext& dialog) {
  if (const std::optional<std::wstring> gameFolder = GameFolder(dialog.folders)) {
    dialog.window.ShellOpen(*gameFolder);
  }
}

void OpenModPortal(const DialogContext& dialog) { dialog.window.ShellOpen(std::wstring(kModPortalAddress)); }

}  // namespace tolvane
