#include "library/platform/number_format.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// The test programs run in English: POSIX groups the same way everywhere,
// and Wine's user locale follows LANG, which the test scripts pin to
// C.UTF-8 (en-US). The grouping of other locales is NumberFormatGrouping's.
TEST(FormatCount, GroupsDigitsWithoutDecimals) {
  const struct {
    std::uint64_t count;
    const wchar_t* text;
  } cases[] = {
      {0, L"0"},
      {7, L"7"},
      {999, L"999"},
      {1000, L"1,000"},
      {3402, L"3,402"},
      {100000, L"100,000"},
      {1234567, L"1,234,567"},
      {18446744073709551615u, L"18,446,744,073,709,551,615"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCount(c.count), c.text) << c.count;
}

}  // namespace
}  // namespace tolvane
