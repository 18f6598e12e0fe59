#include "library/platform/text_fold.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "library/unicode.h"

namespace tolvane {
namespace {

// The estimate of the first call may fall short; a call that still finds
// the buffer too small returns the negative of a new estimate.
std::optional<std::wstring> Decomposed(std::wstring_view text) {
  const int length = static_cast<int>(text.size());
  int size = NormalizeString(NormalizationD, text.data(), length, nullptr, 0);
  for (int attempt = 0; attempt < 8 && size > 0; ++attempt) {
    std::wstring decomposed(static_cast<std::size_t>(size), L'\0');
    const int written = NormalizeString(NormalizationD, text.data(), length, decomposed.data(), size);
    if (written > 0) {
      decomposed.resize(static_cast<std::size_t>(written));
      return decomposed;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    size = -written;
  }
  return std::nullopt;
}

// NormalizeString refuses invalid UTF-16; the rest of such a text still
// folds, its unpaired surrogates as U+FFFD.
std::wstring DecomposedAnyway(std::wstring_view text) {
  if (std::optional<std::wstring> decomposed = Decomposed(text)) return *std::move(decomposed);
  const std::wstring repaired = Utf16ToWideReplacing(WideToUtf16(text));
  return Decomposed(repaired).value_or(repaired);
}

// The character table marks precomposed letters non-spacing too (é is
// C3_NONSPACING | C3_DIACRITIC | C3_ALPHA); after decomposition that leaves
// only letters without a decomposition, such as ø, which are kept: dropping
// them would drop the letter itself.
bool IsDroppedMark(WORD type) { return (type & (C3_NONSPACING | C3_ALPHA)) == C3_NONSPACING; }

std::wstring WithoutMarks(const std::wstring& text) {
  std::vector<WORD> types(text.size());
  if (GetStringTypeW(CT_CTYPE3, text.data(), static_cast<int>(text.size()), types.data()) == FALSE)
    return text;
  std::wstring kept;
  kept.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsDroppedMark(types[i])) kept.push_back(text[i]);
  }
  return kept;
}

// The invariant locale: the same text folds the same way whoever's locale
// it was typed in. Should the system fail, the library's own mapping folds.
std::wstring LowerCase(const std::wstring& text) {
  const int length = static_cast<int>(text.size());
  const int size = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.data(), length, nullptr, 0,
                                 nullptr, nullptr, 0);
  if (size <= 0) return FoldCase(text);
  std::wstring lower(static_cast<std::size_t>(size), L'\0');
  if (LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.data(), length, lower.data(), size, nullptr,
                    nullptr, 0) != size) {
    return FoldCase(text);
  }
  return lower;
}

}  // namespace

std::wstring FoldForMatching(std::wstring_view text) {
  if (text.empty()) return {};
  const std::wstring unmarked = WithoutMarks(DecomposedAnyway(text));
  if (unmarked.empty()) return unmarked;
  return LowerCase(unmarked);
}

}  // namespace tolvane
