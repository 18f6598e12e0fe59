#include "ui/mod_list/text_measure.h"

#include <algorithm>

namespace tolvane {
namespace {

// About five lines of the selected font's average characters in the width
// of `area`: often enough for four wrapped lines at the first try.
std::size_t FiveLinesOfCharacters(HDC dc, const RECT& area) {
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const long average = std::max<long>(1, metrics.tmAveCharWidth);
  const long width = std::max<long>(1, area.right - area.left);
  return static_cast<std::size_t>(5 * ((width + average - 1) / average));
}

}  // namespace

// A row's texts are the mods' own: an "&" shows as itself, never as the
// underline of the next letter.
int DrawLimitedText(HDC dc, std::wstring_view text, RECT* rect, UINT format) {
  const int length = static_cast<int>(std::min(text.size(), kDrawnTextLimit));
  return DrawTextW(dc, text.data(), length, rect, format | DT_NOPREFIX);
}

int TextHeight(HDC dc, std::wstring_view text, RECT area, UINT format) {
  return DrawLimitedText(dc, text, &area, format | DT_CALCRECT);
}

// Measuring a long description whole costs about a millisecond a row under
// Wine, though four lines show at most. Greedy word wrapping never gives a
// longer text fewer lines than its beginning, so once a prefix fills four
// lines the whole text does too; a prefix short of four lines is doubled
// until it fills them or is the whole text.
int DescriptionHeight(HDC dc, std::wstring_view description, const RECT& area, UINT wrapping) {
  const std::wstring_view text = description.substr(0, kDrawnTextLimit);
  std::size_t length = std::min(text.size(), FiveLinesOfCharacters(dc, area));
  const int bound = kDescriptionLines * TextHeight(dc, text.substr(0, length), area, DT_SINGLELINE);
  for (;;) {
    const int wrapped = TextHeight(dc, text.substr(0, length), area, wrapping);
    if (wrapped >= bound || length == text.size()) return std::min(wrapped, bound);
    length = std::min(text.size(), 2 * length);
  }
}

}  // namespace tolvane
