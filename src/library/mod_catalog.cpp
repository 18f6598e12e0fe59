#include "library/mod_catalog.h"

#include <functional>

#include "library/bounded_path.h"
#include "library/game_folder.h"
#include "library/platform/file_system.h"

namespace tolvane {
namespace {

// The catalog's own spelling of the active folder; the file system matches
// it to "Mods" in any case.
constexpr std::wstring_view kActiveSearchFolder = L"\\mods";

bool IsCandidateModFolder(const FolderEntry& entry) { return entry.isFolder && entry.name[0] != L'.'; }

// Calls visit(name) for each mod folder below GameFolder + `folder` whose own
// path fits: a row that no operation could act on is not listed.
void ForEachModFolder(const KnownFolders& folders, std::wstring_view folder,
                      const std::function<void(const std::wstring&)>& visit) {
  const std::optional<std::wstring> root = GamePath(folders, {folder});
  if (!root) return;
  for (const FolderEntry& entry : ListFolder(*root)) {
    if (IsCandidateModFolder(entry) && ChildPath(*root, entry.name)) visit(entry.name);
  }
}

void AddActiveRows(const DialogContext& dialog) {
  ForEachModFolder(dialog.folders, kActiveSearchFolder, [&](const std::wstring& name) {
    dialog.modList.SetItemData(dialog.modList.AddString(name), kModActive);
  });
}

// A name that also stands in Mods, folder or file, in any case, is listed
// once, by the active pass.
void AddInactiveRows(const DialogContext& dialog) {
  const std::wstring inactiveFolder = L"\\" + std::wstring(kInactiveFolder);
  ForEachModFolder(dialog.folders, inactiveFolder, [&](const std::wstring& name) {
    const std::optional<std::wstring> presence = GamePath(dialog.folders, {kActiveSearchFolder, L"\\", name});
    if (presence && !PathExists(*presence)) dialog.modList.AddString(name);
  });
}

// The current row survives a rebuild by index, not by name.
void RestoreSelection(ModListControl& modList, int& curSel) {
  const int count = modList.GetCount();
  if (curSel == -1) {
    if (count == 0) return;
    curSel = 0;
  } else if (curSel >= count) {
    curSel = 0;
  }
  modList.SetCurSel(curSel);
}

}  // namespace

std::optional<ModEntry> ReadModEntry(const ModListControl& modList, int row) {
  if (row < 0 || row >= modList.GetCount()) return std::nullopt;
  return ModEntry{modList.GetText(row), modList.GetItemData(row)};
}

void RefreshModList(const DialogContext& dialog, int& curSel) {
  dialog.modList.SetRedraw(false);
  dialog.modList.ResetContent();
  AddActiveRows(dialog);
  AddInactiveRows(dialog);
  RestoreSelection(dialog.modList, curSel);
  dialog.modList.SetRedraw(true);
  dialog.modList.Invalidate(true);
}

}  // namespace tolvane
