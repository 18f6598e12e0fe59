/*
 * Tests type-ahead in the mod list: Type takes a character, a time in milliseconds, the current
 * row and the catalog, and returns the row to select, matching the typed prefix against each row's
 * shown name, or its folder name when none is shown. Keys within TypeAhead::kPauseMs extend the
 * prefix and a longer pause starts a new one. The steps of the first test run in order, each
 * moving `current`, so every expected row depends on the steps before it.
 */
#include "library/type_ahead.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tolvane {
namespace {

// An empty shown name leaves the folder name to match, as for Bells and bridges.
CatalogRow Row(const wchar_t* folder, const wchar_t* shown) {
  return {{folder, kModInactive}, {shown, L""}};
}

// Rows in the order the list shows them, found by the names shown.
ModCatalog Catalog() {
  ModCatalog catalog;
  catalog.Replace({Row(L"Entities", L"Arms & Armour"), Row(L"Bells", L""), Row(L"Ships", L"Big Ships"),
                   Row(L"bridges", L""), Row(L"Elan", L"\u00C9lan"), Row(L"Zeppelins", L"")});
  return catalog;
}

TEST(TypeAheadTest, FindsTheNextRowByTheNameItShows) {
  struct Step {
    const char* what;
    wchar_t typed;
    std::uint64_t ms;
    std::optional<int> found;
  };
  // "bi" is searched from bridges (3) on: Élan, Zeppelins and Arms & Armour fail, then Bells, then
  // Big Ships (2). The final "Z" searches after Zeppelins and, as no other row starts with z,
  // wraps back to it.
  const Step steps[] = {
      {"a letter: the next row it starts", L'b', 10000, 1},
      {"the same letter after a pause: the row after", L'B', 12000, 2},
      {"letters within a second form a prefix", L'r', 12500, 3},
      {"Backspace takes the last letter back", L'\b', 12800, 3},
      {"a longer prefix looks from the current row on, wrapping", L'i', 13000, 2},
      {"", L'g', 13100, 2},
      {"a Space within the second is part of the prefix", L' ', 13200, 2},
      {"", L's', 13300, 2},
      {"a prefix no row shows", L'x', 13400, std::nullopt},
      {"a Space after a pause is not for the search", L' ', 20000, std::nullopt},
      {"by the name shown, not the folder's", L'A', 22000, 0},
      {"a name's own accented letter, in any case", L'\u00E9', 24000, 4},
      {"a control character is not for the search", L'\r', 24100, std::nullopt},
      {"the last row wraps to the first", L'z', 26000, 5},
      {"", L'Z', 28000, 5},
  };
  const ModCatalog catalog = Catalog();
  TypeAhead typeAhead;
  // Each search starts from the row the last step found.
  int current = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::optional<int> found = typeAhead.Type(step.typed, step.ms, current, catalog);
    EXPECT_EQ(found, step.found) << step.ms;
    if (found) current = *found;
  }
}

TEST(TypeAheadTest, ASpaceBelongsToAPrefixOnlyWhileOneIsTyped) {
  const ModCatalog catalog = Catalog();
  TypeAhead typeAhead;
  EXPECT_FALSE(typeAhead.Typing(5000));
  typeAhead.Type(L'b', 5000, 0, catalog);
  // Typing holds until exactly kPauseMs after the last key.
  EXPECT_TRUE(typeAhead.Typing(5000 + TypeAhead::kPauseMs - 1));
  EXPECT_FALSE(typeAhead.Typing(5000 + TypeAhead::kPauseMs));
  typeAhead.Type(L'\b', 5100, 1, catalog);
  EXPECT_FALSE(typeAhead.Typing(5200)) << "an empty prefix";
  EXPECT_EQ(TypeAhead().Type(L'a', 0, 0, ModCatalog()), std::nullopt) << "an empty list";
}

}  // namespace
}  // namespace tolvane
