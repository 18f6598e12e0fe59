/*
 * Narrow keeps in shown_ the ascending catalog rows that pass the filter, and in count_ what the
 * label says of them; ShowEvery fills shown_ with every row without touching the index.
 * CatalogRowAt and ListRowOf translate between list rows and catalog rows, the second by binary
 * search over shown_.
 */
#include "library/mod_narrowing.h"

#include <algorithm>
#include <numeric>

namespace tolvane {

void ModNarrowing::Narrow(const ModCatalog& catalog, const ModFilter& filter) {
  // The index is rebuilt only when the catalog's revision differs from its own, so the rows' texts
  // are folded once per catalog.
  if (index_.Revision() != catalog.Revision()) index_.Rebuild(catalog);
  const FilterQuery query(filter.text);
  shown_.clear();
  const std::vector<CatalogRow>& rows = catalog.AllRows();
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    if (ShowsState(filter.show, rows[static_cast<std::size_t>(row)].mod.state) && index_.Holds(row, query))
      shown_.push_back(row);
  }
  count_ = {static_cast<int>(shown_.size()), static_cast<int>(rows.size()), Narrows(filter)};
}

void ModNarrowing::ShowEvery(const ModCatalog& catalog) {
  const int total = static_cast<int>(catalog.AllRows().size());
  shown_.resize(static_cast<std::size_t>(total));
  std::iota(shown_.begin(), shown_.end(), 0);
  count_ = {total, total, false};
}

int ModNarrowing::CatalogRowAt(int listRow) const {
  if (listRow < 0 || listRow >= static_cast<int>(shown_.size())) return -1;
  return shown_[static_cast<std::size_t>(listRow)];
}

// The shown rows are ascending: a binary search finds a row's place.
int ModNarrowing::ListRowOf(int catalogRow) const {
  const auto at = std::lower_bound(shown_.begin(), shown_.end(), catalogRow);
  if (at == shown_.end() || *at != catalogRow) return -1;
  return static_cast<int>(at - shown_.begin());
}

int ModNarrowing::CurrentListRow(int previous) const {
  if (shown_.empty()) return -1;
  // With shown {2,5,9}: previous 6 gives list row 2 (row 9); previous 12 finds nothing at or after
  // it, giving the last, list row 2; previous -1 gives list row 0.
  const auto atOrAfter = std::lower_bound(shown_.begin(), shown_.end(), previous);
  if (atOrAfter != shown_.end()) return static_cast<int>(atOrAfter - shown_.begin());
  return static_cast<int>(shown_.size()) - 1;
}

}  // namespace tolvane
