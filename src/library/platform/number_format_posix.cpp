/*
 * Puts "," before each digit that has a multiple of three digits after it, so 1234567 becomes
 * 1,234,567 and 999 gets none.
 */
#include "library/platform/number_format.h"

namespace tolvane {

std::wstring FormatCount(std::uint64_t count) {
  const std::wstring digits = std::to_wstring(count);
  std::wstring text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text.push_back(L',');
    text.push_back(digits[i]);
  }
  return text;
}

}  // namespace tolvane
