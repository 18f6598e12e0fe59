#pragma once

// Finding mods as the player types. A row matches a filter when its shown
// name, shown description or folder name holds every word of it, without
// regard to case and, on Windows, to accents (platform/text_fold.h); the
// Show choice narrows by state as well. Each row's texts are folded once per
// catalog rebuild, into a ModSearchIndex; a keystroke folds only the filter
// and searches the folded texts plainly.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/mod_catalog.h"

namespace tolvane {

// The drop-down beside the filter, in its order: "All mods", "Active mods",
// "Inactive mods" (the value is the item's index).
enum class ModShow { kAll = 0, kActive = 1, kInactive = 2 };

// What the player asked the list to show.
struct ModFilter {
  std::wstring text;  // the filter's edit, as typed
  ModShow show = ModShow::kAll;
};

// The words of a filter's text, each folded (FoldForMatching), in the order
// typed. Words are split at white space (and at control characters). A
// double quote begins or ends a stretch whose spaces belong to the word:
// `"big maps"` is one word, `sea"side maps"` the word "seaside maps"; the
// quotes are no part of any word and an unclosed one runs to the end. Inside
// quotes a run of white space counts as one space, as the shown texts hold
// it, and a word neither begins nor ends with one. Empty words are dropped.
std::vector<std::wstring> FilterWords(std::wstring_view text);

// The filter's text less the white space (and control characters) at its
// ends, as a text that names what was sought quotes it.
std::wstring_view TrimmedFilterText(std::wstring_view text);

// Whether a mod in `state` is shown under `show`: "Active mods" takes
// exactly kModActive, "Inactive mods" every other state.
bool ShowsState(ModShow show, ModState state);

// Whether the filter narrows the list: it has a word, or its Show choice is
// not "All mods". A text of spaces or quotes alone narrows nothing. A filter
// that narrows may still show every row.
bool Narrows(const ModFilter& filter);

// A filter's words as the search index compares them: folded, then in UTF-8
// like the index's texts (a plain search of UTF-8 finds whole characters
// only). Made once per keystroke.
class FilterQuery {
 public:
  explicit FilterQuery(std::wstring_view filterText);
  const std::vector<std::string>& Utf8Words() const { return words_; }

 private:
  std::vector<std::string> words_;
};

// The folded texts of a catalog's rows, row i of the index being row i of
// the catalog it was built from: each row's shown name, shown description
// and folder name. States are not kept: they change in place (a switch), so
// the Show choice reads them from the catalog.
class ModSearchIndex {
 public:
  // Folds every row of `catalog` anew and takes its revision.
  void Rebuild(const ModCatalog& catalog);
  // The revision of the catalog it was built from (0: never built, which
  // is an empty catalog's too).
  std::uint64_t Revision() const { return revision_; }
  int Count() const { return static_cast<int>(ends_.size()); }
  // Whether each word of `query` stands in one of the row's three texts (a
  // word never spans two of them). Every row holds a query without words;
  // an index that names no row holds nothing.
  bool Holds(int row, const FilterQuery& query) const;

 private:
  // The rows' texts one after the other, each text ended by a zero byte,
  // which no word holds; ends_[i] is where row i's texts end. One buffer:
  // a few allocations per rebuild, and a search runs through memory in order.
  std::string texts_;
  std::vector<std::size_t> ends_;
  std::uint64_t revision_ = 0;
};

}  // namespace tolvane
