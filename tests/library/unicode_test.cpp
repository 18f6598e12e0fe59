/*
 * Tests case folding on single code points and whole strings: below 0x80 only A to Z change, a
 * table decides above, and × (U+00D7), which has no lower case, maps to itself.
 */
#include "library/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

// Below 0x80 only A-Z have another case; the table serves the rest.
TEST(FoldCase, AsciiFoldsOnlyTheCapitals) {
  for (char32_t c = 0; c < 0x80; ++c) {
    // 'A' is 0x41 and 'a' 0x61, so capitals move up by 32.
    const char32_t expected = c >= U'A' && c <= U'Z' ? c + 32 : c;
    EXPECT_EQ(FoldCase(c), expected) << static_cast<unsigned>(c);
  }
}

TEST(FoldCase, BeyondAsciiTheTableDecides) {
  const struct {
    char32_t upper;
    char32_t lower;
  } cases[] = {{U'\u00C0', U'\u00E0'}, {U'\u00DE', U'\u00FE'}, {U'\u0100', U'\u0101'},
               {U'\u03A3', U'\u03C3'}, {U'\u0416', U'\u0436'}, {U'\u00D7', U'\u00D7'}};
  for (const auto& c : cases) EXPECT_EQ(FoldCase(c.upper), c.lower) << static_cast<unsigned>(c.upper);
  EXPECT_EQ(FoldCase(L"Mod/\u00C0 Ship.TXT"), L"mod/\u00E0 ship.txt");
  EXPECT_TRUE(EqualIgnoringCase(L"README.HTML", L"readme.html"));
}

}  // namespace
}  // namespace tolvane
