#pragma once

// The rows of the catalog that the mod list shows under a filter, and which
// of them becomes current when the shown rows change. Catalog rows here are
// indices in ModCatalog::AllRows(). The list holds only
// the shown rows, in the catalog's order: list row i shows catalog row
// Shown()[i]; with nothing narrowing, every row, list row i being catalog
// row i. Current rows are named here by catalog row: the catalog keeps its
// rows while the filter changes, and a switch changes a row's state in
// place, so a catalog row names the same mod from one narrowing to the next
// (after a rebuild, the rebuild names the current mod's new row).
//
// Typical use by the dialog, all on its thread: after every rebuild and
// switch, and on every change of the filter's edit or drop-down,
//   narrowing.Narrow(catalog, filter);
//   list row to select = narrowing.CurrentListRow(catalog row that was current);
// then refill the list from Shown(), and set the label and the list's
// accessible name from Count() (narrowing_texts.h).

#include <vector>

#include "library/mod_catalog.h"
#include "library/mod_filter.h"

namespace tolvane {

// What the list's label and accessible name say of a narrowing.
struct ShownCount {
  int shown = 0;          // rows the list shows
  int total = 0;          // rows of the catalog
  bool narrowed = false;  // a filter narrows (Narrows), though it may show every row
};

class ModNarrowing {
 public:
  // Narrows `catalog` by `filter`: the shown rows are the catalog's rows, in
  // its order, whose current state the Show choice takes (read from the
  // catalog on every call, so a switch made since counts) and whose texts
  // hold every word. The rows' texts are folded first when the catalog was
  // replaced since the index was built, so once per rebuild; otherwise a
  // call folds only the filter. Call it after every change of the catalog
  // (a rebuild, a switch) and of the filter: until then the shown rows name
  // the catalog as it was.
  void Narrow(const ModCatalog& catalog, const ModFilter& filter);

  // Every row of `catalog` shown, as nothing narrows it: nothing is folded,
  // so that a player who never filters never pays for the index.
  void ShowEvery(const ModCatalog& catalog);

  // The catalog rows shown, ascending.
  const std::vector<int>& Shown() const { return shown_; }
  ShownCount Count() const { return count_; }

  // The catalog row that list row `listRow` shows; -1 when it shows none.
  int CatalogRowAt(int listRow) const;
  // The list row that shows catalog row `catalogRow`; -1 while it is hidden
  // (or names no row).
  int ListRowOf(int catalogRow) const;

  // The list row to make current now, when catalog row `previous` was
  // current (-1: none): that row while it is shown; else the first shown row
  // after it in the catalog's order; else the last shown row before it; -1
  // when nothing is shown. With no previous row the first shown row becomes
  // current, as a rebuild makes row 0 current.
  int CurrentListRow(int previous) const;

 private:
  ModSearchIndex index_;
  std::vector<int> shown_;
  ShownCount count_;
};

// What narrows the mod list: the player's filter and the narrowing it makes
// of the catalog. Owned by the dialog; every rebuild keeps it.
struct ModListFilter {
  ModFilter filter;
  ModNarrowing narrowing;
};

}  // namespace tolvane
