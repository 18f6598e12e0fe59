#include "library/mod_catalog.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "library/bounded_path.h"
#include "library/game_folder.h"
#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

// The catalog's own spelling of the active folder; the file system matches
// it to "Mods" in any case.
constexpr std::wstring_view kActiveSearchFolder = L"\\mods";

bool IsCandidateModFolder(const FolderEntry& entry) { return entry.isFolder && entry.name[0] != L'.'; }

// The entries of GameFolder + `folder`, and that folder's path; no entries
// when GameFolder cannot be resolved.
struct Listing {
  std::optional<std::wstring> root;
  std::vector<FolderEntry> entries;
};

Listing ListGameFolder(const KnownFolders& folders, std::wstring_view folder) {
  Listing listing{GamePath(folders, {folder}), {}};
  if (listing.root) listing.entries = ListFolder(*listing.root);
  return listing;
}

// Calls visit(name) for each mod folder of the listing whose own path fits:
// a row that no operation could act on is not listed.
void ForEachModFolder(const Listing& listing, const std::function<void(const std::wstring&)>& visit) {
  for (const FolderEntry& entry : listing.entries) {
    if (IsCandidateModFolder(entry) && ChildPath(*listing.root, entry.name)) visit(entry.name);
  }
}

void AddActiveRows(const DialogContext& dialog, const Listing& active) {
  ForEachModFolder(active, [&](const std::wstring& name) {
    dialog.modList.SetItemData(dialog.modList.AddString(name), kModActive);
  });
}

// A name that also stands in Mods, folder or file, in any case, is listed
// once, by the active pass. Whether it stands there is read from the active
// pass's own listing: asking the file system for each inactive mod would
// search all of Mods every time a name is missing there (so Windows and Wine
// do it), which grows with the square of the number of mods.
void AddInactiveRows(const DialogContext& dialog, const Listing& active) {
  std::unordered_set<std::u16string> inActive;
  for (const FolderEntry& entry : active.entries) inActive.insert(NtfsNameKey(entry.name));
  const std::wstring inactiveFolder = L"\\" + std::wstring(kInactiveFolder);
  ForEachModFolder(ListGameFolder(dialog.folders, inactiveFolder), [&](const std::wstring& name) {
    const bool presenceFits = GamePath(dialog.folders, {kActiveSearchFolder, L"\\", name}).has_value();
    if (presenceFits && inActive.count(NtfsNameKey(name)) == 0) dialog.modList.AddString(name);
  });
}

// The row of a mod found by name: its exact text first, since two folders
// may differ only in case on POSIX; else in any case, as the file system
// matches names (a folder renamed in case, or now listed with Mods' spelling).
std::optional<int> FindRow(const ModListControl& modList, const std::wstring& name) {
  std::optional<int> inAnyCase;
  for (int row = 0; row < modList.GetCount(); ++row) {
    const std::wstring text = modList.GetText(row);
    if (text == name) return row;
    if (!inAnyCase && EqualIgnoringCase(text, name)) inAnyCase = row;
  }
  return inAnyCase;
}

// With no mod to follow, the current row keeps its index while a row has it,
// else row 0. An empty list has no row, and the window layer needs the
// current row and the list's own selection to name the same one.
int RowByIndex(int curSel, int count) {
  if (count == 0) return -1;
  return curSel >= 0 && curSel < count ? curSel : 0;
}

// The row of the first of `wanted` that is listed, else by index.
int RowToSelect(const ModListControl& modList, const std::vector<std::wstring>& wanted, int curSel) {
  for (const std::wstring& name : wanted) {
    if (const std::optional<int> row = FindRow(modList, name)) return *row;
  }
  return RowByIndex(curSel, modList.GetCount());
}

// The current row follows its mod through a rebuild: by index alone it would
// land on whichever mod now stands there. `wanted` comes before it.
void Rebuild(const DialogContext& dialog, int& curSel, std::vector<std::wstring> wanted) {
  if (const std::optional<ModEntry> current = ReadModEntry(dialog.modList, curSel)) {
    wanted.push_back(current->name);
  }
  dialog.modList.SetRedraw(false);
  dialog.modList.ResetContent();
  const Listing active = ListGameFolder(dialog.folders, kActiveSearchFolder);
  AddActiveRows(dialog, active);
  AddInactiveRows(dialog, active);
  curSel = RowToSelect(dialog.modList, wanted, curSel);
  dialog.modList.SetCurSel(curSel);
  dialog.modList.SetRedraw(true);
  dialog.modList.Invalidate(true);
}

}  // namespace

std::optional<ModEntry> ReadModEntry(const ModListControl& modList, int row) {
  if (row < 0 || row >= modList.GetCount()) return std::nullopt;
  return ModEntry{modList.GetText(row), modList.GetItemData(row)};
}

std::optional<std::wstring> ModRootPath(const KnownFolders& folders, ModState state) {
  return GamePath(folders, {L"\\", state == kModActive ? kActiveFolder : kInactiveFolder});
}

// An empty name would name the root itself, with every mod in it, so it
// names nothing.
std::optional<std::wstring> ModFolderPath(const KnownFolders& folders, const ModEntry& entry) {
  if (entry.name.empty()) return std::nullopt;
  const std::optional<std::wstring> root = ModRootPath(folders, entry.state);
  if (!root) return std::nullopt;
  return ChildPath(*root, entry.name);
}

void RefreshModList(const DialogContext& dialog, int& curSel) { Rebuild(dialog, curSel, {}); }

void RefreshModList(const DialogContext& dialog, int& curSel, const std::wstring& select) {
  Rebuild(dialog, curSel, {select});
}

}  // namespace tolvane
