#include "library/mod_filter.h"

#include <algorithm>
#include <array>

#include "library/platform/ansi_text.h"
#include "library/platform/text_fold.h"
#include "library/text_search.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr wchar_t kQuote = L'"';

bool IsWordBreak(wchar_t c) { return c <= L' ' || IsSystemSpace(c); }

// A row's shown name and description and its folder name. Without a
// readme's name the folder's name shows, and is searched once.
std::array<std::wstring_view, 3> SearchedTexts(const CatalogRow& row) {
  return {row.readme.name, row.ShownDescription(), row.mod.name};
}

bool IsAscii(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c < 0x80; });
}

// ASCII folds to its lower case on every platform: most mods' texts are
// ASCII, and a rebuild folds three texts a row without asking the system.
// Rows and words fold through here alike.
std::wstring Folded(std::wstring_view text) {
  if (!IsAscii(text)) return FoldForMatching(text);
  std::wstring lower(text);
  for (wchar_t& c : lower) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return lower;
}

void AppendFolded(std::string& texts, std::wstring_view text) {
  texts += WideToUtf8(Folded(text));
  texts.push_back('\0');
}

// A word in the making: spaces inside quotes are kept one to a run, and
// none at its start; the one at its end, if any, goes when it is done.
class WordBuilder {
 public:
  void Add(wchar_t c) { word_.push_back(c); }
  void AddSpace() {
    if (!word_.empty() && word_.back() != L' ') word_.push_back(L' ');
  }
  void EndInto(std::vector<std::wstring>& words) {
    if (!word_.empty() && word_.back() == L' ') word_.pop_back();
    std::wstring folded = Folded(word_);
    if (!folded.empty()) words.push_back(std::move(folded));
    word_.clear();
  }

 private:
  std::wstring word_;
};

}  // namespace

// A word is folded whole, once it is complete: folding may join a letter
// and the marks that follow it.
std::vector<std::wstring> FilterWords(std::wstring_view text) {
  std::vector<std::wstring> words;
  WordBuilder word;
  bool quoted = false;
  for (const wchar_t c : text) {
    if (c == kQuote) {
      quoted = !quoted;
    } else if (!IsWordBreak(c)) {
      word.Add(c);
    } else if (quoted) {
      word.AddSpace();
    } else {
      word.EndInto(words);
    }
  }
  word.EndInto(words);
  return words;
}

std::wstring_view TrimmedFilterText(std::wstring_view text) {
  while (!text.empty() && IsWordBreak(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWordBreak(text.back())) text.remove_suffix(1);
  return text;
}

bool ShowsState(ModShow show, ModState state) {
  switch (show) {
    case ModShow::kActive:
      return state == kModActive;
    case ModShow::kInactive:
      return state != kModActive;
    case ModShow::kAll:
      break;
  }
  return true;
}

bool Narrows(const ModFilter& filter) {
  return filter.show != ModShow::kAll || !FilterWords(filter.text).empty();
}

FilterQuery::FilterQuery(std::wstring_view filterText) {
  for (const std::wstring& word : FilterWords(filterText)) words_.push_back(WideToUtf8(word));
}

// An ASCII text takes as many bytes as it has characters; others grow the
// buffer as they need.
void ModSearchIndex::Rebuild(const ModCatalog& catalog) {
  std::size_t size = 0;
  for (const CatalogRow& row : catalog.AllRows()) {
    for (const std::wstring_view text : SearchedTexts(row)) size += text.size() + 1;
  }
  texts_.clear();
  texts_.reserve(size);
  ends_.clear();
  ends_.reserve(catalog.AllRows().size());
  for (const CatalogRow& row : catalog.AllRows()) {
    for (const std::wstring_view text : SearchedTexts(row)) AppendFolded(texts_, text);
    ends_.push_back(texts_.size());
  }
  texts_.shrink_to_fit();
  revision_ = catalog.Revision();
}

bool ModSearchIndex::Holds(int row, const FilterQuery& query) const {
  if (row < 0 || row >= Count()) return false;
  const std::size_t begin = row == 0 ? 0 : ends_[static_cast<std::size_t>(row) - 1];
  const std::string_view texts(texts_.data() + begin, ends_[static_cast<std::size_t>(row)] - begin);
  for (const std::string& word : query.Utf8Words()) {
    if (!HoldsBytes(texts, word)) return false;
  }
  return true;
}

}  // namespace tolvane
