#include "library/mod_catalog.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "library/bounded_path.h"
#include "library/game_folder.h"
#include "library/platform/collation.h"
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

// The names of a listing's entries as the file system matches them; of its
// folders only, or of every entry.
using NameKeys = std::unordered_set<std::u16string>;
NameKeys KeysOf(const Listing& listing, bool foldersOnly) {
  NameKeys keys;
  for (const FolderEntry& entry : listing.entries) {
    if (entry.isFolder || !foldersOnly) keys.insert(NtfsNameKey(entry.name));
  }
  return keys;
}

// A row's name and description are read once, from its own folder, as the
// rebuild lists it: measuring and drawing then use what the catalog holds.
CatalogRow ReadRow(const KnownFolders& folders, ModEntry mod) {
  const std::optional<std::wstring> folder = ModFolderPath(folders, mod);
  ModReadmeInfo readme = folder ? ReadModReadme(*folder) : ModReadmeInfo{};
  // Held for every row until the next rebuild: no more room than the text.
  for (std::wstring* text : {&readme.name, &readme.description}) {
    if (text->size() > kShownTextLimit) text->resize(kShownTextLimit);
    text->shrink_to_fit();
  }
  return {std::move(mod), std::move(readme)};
}

// A name that also stands in Mods, folder or file, in any case, is listed
// once, as active. Whether it stands there is read from the active
// listing: asking the file system for each inactive mod would search all
// of Mods every time a name is missing there (so Windows and Wine do it),
// which grows with the square of the number of mods.
void AddInactiveMods(std::vector<ModEntry>& mods, const KnownFolders& folders, const Listing& active,
                     const Listing& inactive) {
  const NameKeys inActive = KeysOf(active, false);
  ForEachModFolder(inactive, [&](const std::wstring& name) {
    const bool presenceFits = GamePath(folders, {kActiveSearchFolder, L"\\", name}).has_value();
    if (presenceFits && inActive.count(NtfsNameKey(name)) == 0) mods.push_back({name, kModInactive});
  });
}

// Every path of the rebuild starts from one lookup of the Documents folder.
std::vector<CatalogRow> ReadRows(const KnownFolders& knownFolders) {
  const DocumentsLookedUpOnce folders(knownFolders);
  std::vector<CatalogRow> rows;
  for (ModEntry& mod : ListInstalledMods(folders)) rows.push_back(ReadRow(folders, std::move(mod)));
  std::sort(rows.begin(), rows.end(), ShowsBefore);
  return rows;
}

// The rows' fill, ended however the rebuild leaves.
class FillScope {
 public:
  explicit FillScope(ModListControl& modList) : modList_(modList) { modList_.BeginFill(); }
  FillScope(const FillScope&) = delete;
  FillScope& operator=(const FillScope&) = delete;
  ~FillScope() { modList_.EndFill(); }

 private:
  ModListControl& modList_;
};

// The list shows the catalog's rows in its order; each is measured from the
// catalog as it is added.
void ShowRows(ModListControl& modList, const ModCatalog& catalog) {
  const FillScope fill(modList);
  for (const CatalogRow& row : catalog.Rows()) modList.SetItemData(modList.AddString(row.mod.name), row.mod.state);
}

// The row of a mod found by name: its exact text first, since two folders
// may differ only in case on POSIX; else in any case, as the file system
// matches names (a folder renamed in case, or now listed with Mods' spelling).
std::optional<int> FindRow(const ModCatalog& catalog, const std::wstring& name) {
  std::optional<int> inAnyCase;
  for (int row = 0; row < catalog.Count(); ++row) {
    const std::wstring& folder = catalog.Rows()[static_cast<std::size_t>(row)].mod.name;
    if (folder == name) return row;
    if (!inAnyCase && EqualIgnoringCase(folder, name)) inAnyCase = row;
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
int RowToSelect(const ModCatalog& catalog, const std::vector<std::wstring>& wanted, int curSel) {
  for (const std::wstring& name : wanted) {
    if (const std::optional<int> row = FindRow(catalog, name)) return *row;
  }
  return RowByIndex(curSel, catalog.Count());
}

// The mod at the top of the view, and its index, before a rebuild.
struct ViewTop {
  int index;
  std::optional<ModEntry> mod;
};

ViewTop ReadViewTop(const DialogContext& dialog) {
  const int index = dialog.modList.GetTopIndex();
  return {index, ReadModEntry(dialog.catalog, index)};
}

// The same mod stays at the top while it is listed, else the same index.
int TopRowAfter(const ModCatalog& catalog, const ViewTop& before) {
  if (before.mod) {
    if (const std::optional<int> row = FindRow(catalog, before.mod->name)) return *row;
  }
  return before.index;
}

// Painting suspended while the rows go in, and resumed however the
// rebuild leaves: an exception would otherwise leave the list unpainted.
class RedrawSuspended {
 public:
  explicit RedrawSuspended(ModListControl& modList) : modList_(modList) { modList_.SetRedraw(false); }
  RedrawSuspended(const RedrawSuspended&) = delete;
  RedrawSuspended& operator=(const RedrawSuspended&) = delete;
  ~RedrawSuspended() { modList_.SetRedraw(true); }

 private:
  ModListControl& modList_;
};

// The current row follows its mod through a rebuild: by index alone it would
// land on whichever mod now stands there. `wanted` comes before it. The view
// keeps its top row and then moves only as far as it takes to show the
// current row whole; that happens once painting is back, since a suspended
// list does not scroll.
void Rebuild(const DialogContext& dialog, int& curSel, std::vector<std::wstring> wanted) {
  ModListControl& modList = dialog.modList;
  if (const std::optional<ModEntry> current = ReadModEntry(dialog.catalog, curSel)) wanted.push_back(current->name);
  const ViewTop top = ReadViewTop(dialog);
  {
    const RedrawSuspended suspended(modList);
    modList.ResetContent();
    dialog.catalog.Replace(ReadRows(dialog.folders));
    ShowRows(modList, dialog.catalog);
  }
  curSel = RowToSelect(dialog.catalog, wanted, curSel);
  modList.SetTopIndex(TopRowAfter(dialog.catalog, top));
  modList.SetCurSel(curSel);
  if (curSel >= 0) modList.ScrollIntoView(curSel);
  modList.Invalidate(true);
}

}  // namespace

const std::wstring& CatalogRow::ShownName() const { return readme.name.empty() ? mod.name : readme.name; }

std::wstring_view CatalogRow::ShownDescription() const {
  return readme.name.empty() ? std::wstring_view() : std::wstring_view(readme.description);
}

// Ties keep the order by folder name, so that the order never depends on
// the file system's.
bool ShowsBefore(const CatalogRow& a, const CatalogRow& b) {
  const int byName = CompareForDisplay(a.ShownName(), b.ShownName());
  if (byName != 0) return byName < 0;
  return SortsBeforeForDisplay(a.mod.name, b.mod.name);
}

const CatalogRow* ModCatalog::Row(int row) const {
  if (row < 0 || row >= Count()) return nullptr;
  return &rows_[static_cast<std::size_t>(row)];
}

// One count for the whole process, so that an index built from one catalog
// never passes for another's that happens to stand at the same address.
void ModCatalog::Replace(std::vector<CatalogRow> rows) {
  static std::atomic<std::uint64_t> lastRevision{0};
  rows_ = std::move(rows);
  revision_ = ++lastRevision;
}

void ModCatalog::SetState(int row, ModState state) {
  if (row >= 0 && row < Count()) rows_[static_cast<std::size_t>(row)].mod.state = state;
}

std::optional<ModEntry> ReadModEntry(const ModCatalog& catalog, int row) {
  const CatalogRow* found = catalog.Row(row);
  if (found == nullptr) return std::nullopt;
  return found->mod;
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

std::vector<ModEntry> ListInstalledMods(const KnownFolders& knownFolders) {
  const DocumentsLookedUpOnce folders(knownFolders);
  const Listing active = ListGameFolder(folders, kActiveSearchFolder);
  const Listing inactive = ListGameFolder(folders, L"\\" + std::wstring(kInactiveFolder));
  std::vector<ModEntry> mods;
  ForEachModFolder(active, [&](const std::wstring& name) { mods.push_back({name, kModActive}); });
  AddInactiveMods(mods, folders, active, inactive);
  return mods;
}

void RefreshModList(const DialogContext& dialog, int& curSel) { Rebuild(dialog, curSel, {}); }

void RefreshModList(const DialogContext& dialog, int& curSel, const std::wstring& select) {
  Rebuild(dialog, curSel, {select});
}

}  // namespace tolvane
