#pragma once

// Measuring and drawing a row's text with DrawTextW, in the font selected
// into the device context.

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "library/mod_catalog.h"

namespace tolvane {

// The most of a text that DrawTextW is given: one line of a name and four of
// a description never show more, and DrawTextW's time grows with the text
// (minutes for a readme of a few megabytes without tags, whose whole text is
// name and description).
inline constexpr std::size_t kDrawnTextLimit = kShownTextLimit;

// The lines of a description a row shows at most.
inline constexpr int kDescriptionLines = 4;

// DrawTextW of at most the first kDrawnTextLimit characters of `text`, with
// no prefix characters.
int DrawLimitedText(HDC dc, std::wstring_view text, RECT* rect, UINT format);

// The height DrawTextW gives for `text` laid out in a copy of `area`.
int TextHeight(HDC dc, std::wstring_view text, RECT area, UINT format);

// The smaller of the height of `description` wrapped with `wrapping` in the
// width of `area` and four times its line height: exactly what measuring
// its first kDrawnTextLimit characters gives, but measured on a prefix.
int DescriptionHeight(HDC dc, std::wstring_view description, const RECT& area, UINT wrapping);

}  // namespace tolvane
