/*
 * Checks NumberFormatGrouping, which turns a locale's semicolon-separated group sizes into one
 * number whose decimal digits are those sizes.
 */
#include "library/platform/number_grouping.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(NumberFormatGrouping, TurnsALocalesGroupingIntoNumberFormatDigits) {
  // A final 0 means "repeat the last size" and is dropped ("3;0" gives 3); without it a 0 digit is
  // appended so grouping stops ("3" gives 30).
  const struct {
    const wchar_t* localeGrouping;
    unsigned grouping;
  } cases[] = {
      {L"3;0", 3},                          // 1,234,567
      {L"3;2;0", 32},                       // 12,34,567
      {L"3", 30},                           // 1234,567
      {L"3;2", 320},                        // 12345,67,890
      {L"0", 0},                            // no grouping
      {L"", 0},                             // none given
      {L" 3 ; 0 ", 3},                      // stray characters
      {L"1;1;1;1;1;1;1;1;1;1", 111111111},  // at most nine sizes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormatGrouping(c.localeGrouping), c.grouping) << std::wstring(c.localeGrouping).size();
  }
}

}  // namespace
}  // namespace tolvane
