#include "library/mod_filter.h"

#include "library/platform/ansi_text.h"
#include "library/platform/text_fold.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr wchar_t kQuote = L'"';

bool IsWordBreak(wchar_t c) { return c <= L' ' || IsSystemSpace(c); }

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
    std::wstring folded = FoldForMatching(word_);
    if (!folded.empty()) words.push_back(std::move(folded));
    word_.clear();
  }

 private:
  std::wstring word_;
};

void AppendFolded(std::string& texts, std::wstring_view text) {
  texts += WideToUtf8(FoldForMatching(text));
  texts.push_back('\0');
}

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

// Without a readme's name the shown name is the folder's, which is folded
// once.
void ModSearchIndex::Rebuild(const ModCatalog& catalog) {
  texts_.clear();
  ends_.clear();
  ends_.reserve(catalog.Rows().size());
  for (const CatalogRow& row : catalog.Rows()) {
    if (!row.readme.name.empty()) AppendFolded(texts_, row.readme.name);
    AppendFolded(texts_, row.ShownDescription());
    AppendFolded(texts_, row.mod.name);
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
    if (texts.find(word) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace tolvane
