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
#include "library/mod_narrowing.h"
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

Listing ListGameFolder(const GameFolderInUse& game, std::wstring_view folder) {
  Listing listing{game.Path({folder}), {}};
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
CatalogRow ReadRow(const GameFolderInUse& game, ModEntry mod) {
  const std::optional<std::wstring> folder = ModFolderPath(game, mod);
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
void AddInactiveMods(std::vector<ModEntry>& mods, const GameFolderInUse& game, const Listing& active,
                     const Listing& inactive) {
  const NameKeys inActive = KeysOf(active, false);
  ForEachModFolder(inactive, [&](const std::wstring& name) {
    const bool presenceFits = game.Path({kActiveSearchFolder, L"\\", name}).has_value();
    if (presenceFits && inActive.count(NtfsNameKey(name)) == 0) mods.push_back({name, kModInactive});
  });
}

// Every path of the rebuild starts from one lookup of the Documents folder.
std::vector<CatalogRow> ReadRows(const GameFolderInUse& gameInUse) {
  const GameFolderInUse game = gameInUse.LookedUpOnce();
  std::vector<ModEntry> mods = ListInstalledMods(game);
  std::vector<CatalogRow> rows;
  rows.reserve(mods.size());
  for (ModEntry& mod : mods) rows.push_back(ReadRow(game, std::move(mod)));
  std::sort(rows.begin(), rows.end(), ShowsBefore);
  return rows;
}

// The rows' fill, ended however the rebuild leaves.
class FillScope {
 public:
  FillScope(ModListControl& modList, int rows) : modList_(modList) { modList_.BeginFill(rows); }
  FillScope(const FillScope&) = delete;
  FillScope& operator=(const FillScope&) = delete;
  ~FillScope() { modList_.EndFill(); }

 private:
  ModListControl& modList_;
};

// The list shows the catalog's rows in its order; each is measured from the
// catalog as it is added.
void ShowRows(ModListControl& modList, const ModCatalog& catalog) {
  const FillScope fill(modList, catalog.Count());
  for (int row = 0; row < catalog.Count(); ++row) {
    const ModEntry& mod = catalog.Row(row)->mod;
    modList.SetItemData(modList.AddString(mod.name), mod.state);
  }
}

// The row of a mod found by name: its exact text first, since two folders
// may differ only in case on POSIX; else in any case, as the file system
// matches names (a folder renamed in case, or now listed with Mods' spelling).
std::optional<int> FindRow(const ModCatalog& catalog, const std::wstring& name) {
  std::optional<int> inAnyCase;
  for (int row = 0; row < catalog.Count(); ++row) {
    const std::wstring& folder = catalog.Row(row)->mod.name;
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

// The catalog shows what the filter leaves of it. The rows' texts are
// folded only once something narrows: the index costs megabytes at
// thousands of mods, and the first keystroke after a rebuild pays for it.
void ApplyFilter(ModCatalog& catalog, ModListFilter& listFilter) {
  if (Narrows(listFilter.filter)) {
    listFilter.narrowing.Narrow(catalog, listFilter.filter);
    catalog.ShowOnly(listFilter.narrowing.Shown());
  } else {
    listFilter.narrowing.ShowEvery(catalog);
    catalog.ShowAll();
  }
}

// Whether `name` is a mod of the catalog that the filter hides.
bool Hidden(const ModCatalog& catalog, const std::wstring& name) {
  const auto& rows = catalog.AllRows();
  const bool listed =
      std::any_of(rows.begin(), rows.end(), [&](const CatalogRow& row) { return EqualIgnoringCase(row.mod.name, name); });
  return listed && !FindRow(catalog, name);
}

// The list refilled from the catalog's shown rows, painting suspended; the
// view keeps its top mod while it is shown, else its index, then shows the
// current row whole once painting is back, since a suspended list does not
// scroll.
void Refill(const DialogContext& dialog, int curSel, const ViewTop& top) {
  ModListControl& modList = dialog.modList;
  {
    const RedrawSuspended suspended(modList);
    modList.ResetContent();
    ShowRows(modList, dialog.catalog);
  }
  modList.SetTopIndex(TopRowAfter(dialog.catalog, top));
  modList.SetCurSel(curSel);
  if (curSel >= 0) modList.ScrollIntoView(curSel);
  modList.Invalidate(true);
}

// The current row follows its mod through a rebuild: by index alone it would
// land on whichever mod now stands there. `wanted` comes before it. A mod
// the work names (`reveal`) that the filter would hide clears the filter,
// so that the player sees it.
void Rebuild(const DialogContext& dialog, int& curSel, std::vector<std::wstring> wanted, bool reveal = false) {
  if (const std::optional<ModEntry> current = ReadModEntry(dialog.catalog, curSel)) wanted.push_back(current->name);
  const ViewTop top = ReadViewTop(dialog);
  // Two catalogs' texts held at once cost twice 10 MB at 5,000 mods with
  // long descriptions; nothing is drawn while the new ones are read.
  dialog.catalog.DropTexts();
  dialog.catalog.Replace(ReadRows(dialog.game));
  ApplyFilter(dialog.catalog, dialog.listFilter);
  if (reveal && Hidden(dialog.catalog, wanted.front())) {
    dialog.listFilter.filter = {};
    ApplyFilter(dialog.catalog, dialog.listFilter);
  }
  curSel = RowToSelect(dialog.catalog, wanted, curSel);
  Refill(dialog, curSel, top);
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
  const int all = AllRowOf(row);
  return all < 0 ? nullptr : &rows_[static_cast<std::size_t>(all)];
}

int ModCatalog::AllRowOf(int row) const {
  if (row < 0 || row >= Count()) return -1;
  return narrowed_ ? shown_[static_cast<std::size_t>(row)] : row;
}

// The shown rows are ascending: a binary search finds a row's place.
int ModCatalog::ShownRowOf(int allRow) const {
  if (allRow < 0 || allRow >= static_cast<int>(rows_.size())) return -1;
  if (!narrowed_) return allRow;
  const auto at = std::lower_bound(shown_.begin(), shown_.end(), allRow);
  return at == shown_.end() || *at != allRow ? -1 : static_cast<int>(at - shown_.begin());
}

void ModCatalog::ShowOnly(std::vector<int> rows) {
  shown_ = std::move(rows);
  narrowed_ = true;
}

void ModCatalog::ShowAll() {
  shown_.clear();
  narrowed_ = false;
}

namespace {

// One count for the whole process, so that an index built from one catalog
// never passes for another's that happens to stand at the same address.
std::uint64_t NextRevision() {
  static std::atomic<std::uint64_t> lastRevision{0};
  return ++lastRevision;
}

}  // namespace

void ModCatalog::Replace(std::vector<CatalogRow> rows) {
  rows_ = std::move(rows);
  ShowAll();
  revision_ = NextRevision();
}

// Assigning an empty string keeps the room the text had; a swap gives it up.
void ModCatalog::DropTexts() {
  for (CatalogRow& row : rows_) {
    std::wstring().swap(row.readme.name);
    std::wstring().swap(row.readme.description);
  }
  revision_ = NextRevision();
}

void ModCatalog::SetState(int row, ModState state) {
  const int all = AllRowOf(row);
  if (all >= 0) rows_[static_cast<std::size_t>(all)].mod.state = state;
}

std::vector<ModEntry> ShownMods(const ModCatalog& catalog) {
  std::vector<ModEntry> mods;
  mods.reserve(static_cast<std::size_t>(catalog.Count()));
  for (int row = 0; row < catalog.Count(); ++row) mods.push_back(catalog.Row(row)->mod);
  return mods;
}

std::optional<ModEntry> ReadModEntry(const ModCatalog& catalog, int row) {
  const CatalogRow* found = catalog.Row(row);
  if (found == nullptr) return std::nullopt;
  return found->mod;
}

std::optional<std::wstring> ModRootPath(const GameFolderInUse& game, ModState state) {
  return game.Path({L"\\", state == kModActive ? kActiveFolder : kInactiveFolder});
}

// An empty name would name the root itself, with every mod in it, so it
// names nothing.
std::optional<std::wstring> ModFolderPath(const GameFolderInUse& game, const ModEntry& entry) {
  if (entry.name.empty()) return std::nullopt;
  const std::optional<std::wstring> root = ModRootPath(game, entry.state);
  if (!root) return std::nullopt;
  return ChildPath(*root, entry.name);
}

std::vector<ModEntry> ListInstalledMods(const GameFolderInUse& gameInUse) {
  const GameFolderInUse game = gameInUse.LookedUpOnce();
  const Listing active = ListGameFolder(game, kActiveSearchFolder);
  const Listing inactive = ListGameFolder(game, L"\\" + std::wstring(kInactiveFolder));
  std::vector<ModEntry> mods;
  ForEachModFolder(active, [&](const std::wstring& name) { mods.push_back({name, kModActive}); });
  AddInactiveMods(mods, game, active, inactive);
  return mods;
}

void RefreshModList(const DialogContext& dialog, int& curSel) { Rebuild(dialog, curSel, {}); }

void NarrowModList(const DialogContext& dialog, int& curSel) {
  const int previous = dialog.catalog.AllRowOf(curSel);
  const ViewTop top = ReadViewTop(dialog);
  ApplyFilter(dialog.catalog, dialog.listFilter);
  // Shown() is the catalog's shown rows, all of them while nothing narrows.
  curSel = dialog.listFilter.narrowing.CurrentListRow(previous);
  Refill(dialog, curSel, top);
}

void RefreshModList(const DialogContext& dialog, int& curSel, const std::wstring& select) {
  Rebuild(dialog, curSel, {select}, true);
}

}  // namespace tolvane
