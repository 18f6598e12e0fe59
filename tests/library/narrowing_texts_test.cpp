/*
 * Checks the texts for a narrowed mod list: the label and the accessible name with their
 * shown-of-total counts, and the message shown when no row is left.
 */
#include "library/narrowing_texts.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

// Counts as an English locale writes them (number_format_test.cpp says why
// the tests run in one).
TEST(NarrowingTexts, TheLabelAndTheListsNameCarryTheCountWhileNarrowed) {
  // With the flag false the counts are ignored, even 0 of 0; with it true they appear grouped,
  // even when every row is shown. The label keeps the & marker and a colon, the accessible name
  // drops the marker and uses a comma.
  const struct {
    ShownCount count;
    const wchar_t* label;
    const wchar_t* accessibleName;
  } cases[] = {
      {{3402, 3402, false}, L"Installed &mods", L"Installed mods"},
      {{0, 0, false}, L"Installed &mods", L"Installed mods"},
      {{12, 3402, true}, L"Installed &mods: 12 of 3,402 shown", L"Installed mods, 12 of 3,402 shown"},
      {{3402, 3402, true}, L"Installed &mods: 3,402 of 3,402 shown", L"Installed mods, 3,402 of 3,402 shown"},
      {{0, 5, true}, L"Installed &mods: 0 of 5 shown", L"Installed mods, 0 of 5 shown"},
      {{1000, 1000000, true},
       L"Installed &mods: 1,000 of 1,000,000 shown",
       L"Installed mods, 1,000 of 1,000,000 shown"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModListLabel(c.count), c.label);
    EXPECT_EQ(ModListAccessibleName(c.count), c.accessibleName);
  }
}

TEST(NarrowingTexts, AnEmptyResultSaysWhatHidTheRows) {
  // Outer spaces are trimmed and inner quotes kept; with filter text the show mode is ignored,
  // blank text names the mode, and a lone pair of quotes under kAll gives an empty text.
  const struct {
    ModFilter filter;
    const wchar_t* text;
  } cases[] = {
      {{L"maps", ModShow::kAll}, L"No mod matches \"maps\"."},
      {{L"  big \"sea maps\" ", ModShow::kAll}, L"No mod matches \"big \"sea maps\"\"."},
      {{L"maps", ModShow::kActive}, L"No mod matches \"maps\"."},
      {{L"", ModShow::kActive}, L"No active mods."},
      {{L"  ", ModShow::kInactive}, L"No inactive mods."},
      {{L" \"\" ", ModShow::kAll}, L""},
  };
  for (const auto& c : cases) EXPECT_EQ(NoMatchText(c.filter), c.text);
}

}  // namespace
}  // namespace tolvane
