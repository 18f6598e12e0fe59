#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/readme_reader.h"
#include "library/window_seams.h"

namespace tolvane {

// A row's item data: 1 while the mod's folder lies in Mods, 0 while it lies
// in inactivemods. Readers take exactly 1 as active.
using ModState = std::intptr_t;
inline constexpr ModState kModInactive = 0;
inline constexpr ModState kModActive = 1;

// A mod: its folder's name and its state.
struct ModEntry {
  std::wstring name;
  ModState state = kModInactive;
};

// The most of a readme's name or description a row keeps: no row shows
// more (a name is one line, a description four at most), and a readme of
// megabytes would otherwise be held whole for every row.
inline constexpr std::size_t kShownTextLimit = 2048;

// One row of the catalog: a mod and what its readme says of it, read once
// when the catalog is rebuilt.
struct CatalogRow {
  ModEntry mod;
  ModReadmeInfo readme;  // an empty name: the readme says nothing
  // The name the list shows: the readme's, else the folder's.
  const std::wstring& ShownName() const;
  // The description the list shows: the readme's, under the readme's name
  // only; empty without one.
  std::wstring_view ShownDescription() const;
};

// The order the list shows its rows in: by shown name, in the user's
// collation without regard to case; ties by folder name.
bool ShowsBefore(const CatalogRow& a, const CatalogRow& b);

// The rows of the last rebuild in the order the list shows them, with the
// state changes made since, and which of them the list shows: all of them,
// or those a filter left (ShowOnly). Row i is always the list's row i, the
// i-th row shown; AllRows() holds every row, shown or not. The list control
// mirrors each shown row's folder name and state.
class ModCatalog {
 public:
  // The rows shown.
  int Count() const { return static_cast<int>(narrowed_ ? shown_.size() : rows_.size()); }
  // Shown row `row`; nullptr when the index names no row shown.
  const CatalogRow* Row(int row) const;
  void SetState(int row, ModState state);
  // Every row of the last rebuild, shown or not.
  const std::vector<CatalogRow>& AllRows() const { return rows_; }
  // Replaces every row and shows them all.
  void Replace(std::vector<CatalogRow> rows);
  // Lets go of every row's readme texts, keeping the rows' mods and what is
  // shown: each row then shows its folder name, until the next Replace. A
  // rebuild does this before it reads the new texts, so that both are never
  // held at once. Changes the revision, as the texts change.
  void DropTexts();
  // Shows only these rows of AllRows(), ascending; ShowAll shows every row.
  void ShowOnly(std::vector<int> rows);
  void ShowAll();
  // The index in AllRows() of shown row `row`, or -1; the shown row of
  // `allRow`, or -1 while it is hidden.
  int AllRowOf(int row) const;
  int ShownRowOf(int allRow) const;
  // Changes with every Replace, never with SetState or a narrowing: what
  // was derived from the rows' texts (the filter's folded index) is stale
  // once it differs. No two catalogs of a process ever hold the same
  // revision.
  std::uint64_t Revision() const { return revision_; }

 private:
  std::vector<CatalogRow> rows_;
  std::vector<int> shown_;  // while narrowed_
  bool narrowed_ = false;
  std::uint64_t revision_ = 0;
};

// The mods of the rows shown, in the list's order.
std::vector<ModEntry> ShownMods(const ModCatalog& catalog);

// The row's mod, or nullopt when the index names no row.
std::optional<ModEntry> ReadModEntry(const ModCatalog& catalog, int row);

// The folder that holds the mods of rows in `state`: Mods for state 1
// (kModActive), inactivemods for any other value. nullopt when GameFolder
// cannot be resolved or the path does not fit.
std::optional<std::wstring> ModRootPath(const GameFolderInUse& game, ModState state);

// The folder of the mod `entry` names: Mods for state 1 (kModActive),
// inactivemods for any other value. nullopt when the name is empty (it would
// name the root itself), GameFolder cannot be resolved, or the path does not
// fit.
std::optional<std::wstring> ModFolderPath(const GameFolderInUse& game, const ModEntry& entry);

// The mods installed now, as the catalog lists them (without their readmes):
// the folders of Mods, then those of inactivemods whose name stands in Mods
// in no case, each folder in the file system's order. A folder whose name
// begins with "." or whose path would not fit is no mod. Empty when
// GameFolder cannot be resolved.
std::vector<ModEntry> ListInstalledMods(const GameFolderInUse& game);

// Rebuilds the catalog, and the list from it, from Mods and inactivemods,
// reading each mod's readme once; the list shows what `dialog.listFilter`
// leaves of it. `curSel`, the dialog's
// current row (-1: none), stays on the mod it named while that mod is
// listed, found by name (the exact text first, then in any case); else it
// keeps its index, or becomes row 0 when no row has that index. An empty
// list leaves it at -1. The list's selection is set to it in every case.
void RefreshModList(const DialogContext& dialog, int& curSel);

// The same rebuild, making the mod named `select` the current row when it is
// listed (clearing the filter when it would hide it); when it is not, the
// current row is kept as above.
void RefreshModList(const DialogContext& dialog, int& curSel, const std::wstring& select);

// The list shown anew for `dialog.listFilter` as it is now, from the
// catalog's texts: no readme is read. The current row stays on its mod
// while that is shown; else the next shown row becomes current, else the
// previous one, else none.
void NarrowModList(const DialogContext& dialog, int& curSel);

}  // namespace tolvane
