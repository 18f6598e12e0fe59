#pragma once

// Comparing what the list shows as the player reads it: in the user's
// collation, without regard to case.

#include <string_view>

namespace tolvane {

// Negative, zero or positive as `a` sorts before, with or after `b`.
int CompareForDisplay(std::wstring_view a, std::wstring_view b);

// A strict order for sorting what the list shows: by CompareForDisplay,
// names it holds equal by their code units, so that the order never
// depends on the order things came in.
inline bool SortsBeforeForDisplay(std::wstring_view a, std::wstring_view b) {
  const int order = CompareForDisplay(a, b);
  return order != 0 ? order < 0 : a < b;
}

// Whether `text` begins with `prefix`, without regard to case, and to
// accents where the platform's comparison offers it.
bool StartsWithForDisplay(std::wstring_view text, std::wstring_view prefix);

}  // namespace tolvane
