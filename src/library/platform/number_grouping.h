#pragma once

// The digit grouping of a Win32 locale in the two forms the system uses.
// Portable so that both builds test it; only the Win32 count format uses it.

#include <string_view>

namespace tolvane {

// The NUMBERFMTW Grouping value for a locale's LOCALE_SGROUPING text. The
// text lists the groups' sizes from the decimal point leftwards, a last 0
// repeating the group before it; Grouping writes the same sizes as decimal
// digits, where a last digit that is not 0 repeats. So "3;0" (1,234,567) is
// 3, "3;2;0" (12,34,567) is 32, "3" (1234,567) is 30, "0" or "" (1234567) is
// 0. Characters other than digits and ";" are ignored; sizes beyond the
// ninth are dropped, since Grouping holds no more.
unsigned NumberFormatGrouping(std::wstring_view localeGrouping);

}  // namespace tolvane
