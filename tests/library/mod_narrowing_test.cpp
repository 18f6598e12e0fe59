/*
 * Checks how ModNarrowing filters a ModCatalog by filter text and by active state, and how it maps
 * list rows to catalog rows and back. Each test builds the six-row catalog from Catalog(), calls
 * Narrow with a filter text and a ModShow choice, and then reads Shown, Count, CatalogRowAt,
 * ListRowOf or CurrentListRow. The same ModNarrowing is narrowed again and again. Each call
 * replaces the last result, whether the catalog changed in place, was replaced or is another
 * object. CurrentListRow takes a catalog row chosen before the latest narrowing and gives the list
 * row to select after it.
 */
#include "library/mod_narrowing.h"

#include <gtest/gtest.h>

#include <vector>

namespace tolvane {
namespace {

using Rows = std::vector<int>;

// Builds one catalog row from a folder name, an active state and a display name; the second text
// of the name pair is left empty.
CatalogRow Row(const wchar_t* folder, ModState state, const wchar_t* name) {
  return {{folder, state}, {name, L""}};
}

// Rows in the catalog's order; three of them hold "Maps".
ModCatalog Catalog() {
  // Replace keeps the order given, so catalog rows run from 0 for Alpha to 5 for Foxtrot; A, D and
  // E are active, and B, C and F are inactive.
  ModCatalog catalog;
  catalog.Replace({Row(L"A", kModActive, L"Alpha Maps"), Row(L"B", kModInactive, L"Bravo"),
                   Row(L"C", kModInactive, L"Charlie Maps"), Row(L"D", kModActive, L"Delta"),
                   Row(L"E", kModActive, L"Echo Maps"), Row(L"F", kModInactive, L"Foxtrot Pack")});
  return catalog;
}

TEST(ModNarrowing, ShowsTheRowsTheFilterAndTheShowChoiceTake) {
  // Each case gives a filter text, a show choice, the catalog rows expected in order, and whether
  // Count reports the list as narrowed. Blank or all-space text with kAll is the only unnarrowed
  // case here. The text "a" still counts as narrowed although every name holds it, so the flag
  // follows the filter and not the row count. "MAPS" finding Charlie Maps shows that case is
  // ignored. "maps echo" finding only Echo Maps shows that each word must match, in any order.
  const struct {
    const wchar_t* text;
    ModShow show;
    Rows shown;
    bool narrowed;
  } cases[] = {
      {L"", ModShow::kAll, {0, 1, 2, 3, 4, 5}, false}, {L"  ", ModShow::kAll, {0, 1, 2, 3, 4, 5}, false},
      {L"maps", ModShow::kAll, {0, 2, 4}, true},       {L"a", ModShow::kAll, {0, 1, 2, 3, 4, 5}, true},
      {L"", ModShow::kActive, {0, 3, 4}, true},        {L"", ModShow::kInactive, {1, 2, 5}, true},
      {L"maps", ModShow::kActive, {0, 4}, true},       {L"MAPS", ModShow::kInactive, {2}, true},
      {L"maps echo", ModShow::kAll, {4}, true},        {L"zulu", ModShow::kAll, {}, true},
      {L"delta", ModShow::kInactive, {}, true},
  };
  const ModCatalog catalog = Catalog();
  ModNarrowing narrowing;
  for (const auto& c : cases) {
    // Failures are labelled with the show choice as its integer value.
    SCOPED_TRACE(::testing::Message() << "show " << static_cast<int>(c.show));
    narrowing.Narrow(catalog, {c.text, c.show});
    EXPECT_EQ(narrowing.Shown(), c.shown);
    EXPECT_EQ(narrowing.Count().shown, static_cast<int>(c.shown.size()));
    // total counts every catalog row whatever the filter, so it is six in every case.
    EXPECT_EQ(narrowing.Count().total, 6);
    EXPECT_EQ(narrowing.Count().narrowed, c.narrowed);
  }
}

TEST(ModNarrowing, MapsListRowsAndCatalogRows) {
  const ModCatalog catalog = Catalog();
  ModNarrowing narrowing;
  // With no narrowing done yet there are no list rows, so even list row 0 maps to -1.
  EXPECT_EQ(narrowing.CatalogRowAt(0), -1) << "before any narrowing";
  narrowing.Narrow(catalog, {L"maps", ModShow::kAll});
  // With "maps", list rows 0, 1 and 2 map to catalog rows 0, 2 and 4; list row 3 is past the end
  // and gives -1.
  const int expectedCatalogRows[] = {0, 2, 4, -1};
  for (int listRow = 0; listRow < 4; ++listRow) {
    EXPECT_EQ(narrowing.CatalogRowAt(listRow), expectedCatalogRows[listRow]) << listRow;
  }
  EXPECT_EQ(narrowing.CatalogRowAt(-1), -1);
  // The inverse mapping: hidden catalog rows 1, 3 and 5 give -1, and so does catalog row 6, which
  // is past the six rows.
  const int expectedListRows[] = {0, -1, 1, -1, 2, -1, -1};
  for (int catalogRow = 0; catalogRow < 7; ++catalogRow) {
    EXPECT_EQ(narrowing.ListRowOf(catalogRow), expectedListRows[catalogRow]) << catalogRow;
  }
  EXPECT_EQ(narrowing.ListRowOf(-1), -1);
}

// "Maps" shows catalog rows 0, 2 and 4 as list rows 0, 1 and 2.
TEST(ModNarrowing, KeepsTheCurrentModElseTakesTheNextElseThePrevious) {
  // previous is a catalog row from before the narrowing, and current is the list row expected. For
  // catalog row 3, which is hidden, the next shown catalog row is 4, at list row 2. For row 5 no
  // later row is shown, so the earlier shown row 4, at list row 2, is taken. Row 1 lies between
  // shown rows 0 and 2 and takes the next one, list row 1. Empty text shows every row, so row 3
  // stays at list row 3.
  const struct {
    const char* what;
    const wchar_t* text;
    int previous;  // catalog row
    int current;   // list row
  } cases[] = {
      {"kept while shown", L"maps", 2, 1},
      {"kept, the first row", L"maps", 0, 0},
      {"hidden: the next shown row", L"maps", 3, 2},
      {"hidden before the first: the first", L"maps", 1, 1},
      {"hidden after the last: the previous", L"maps", 5, 2},
      {"no current row: the first", L"maps", -1, 0},
      {"nothing shown: none", L"zulu", 2, -1},
      {"nothing shown, no current row: none", L"zulu", -1, -1},
      {"nothing narrows: the same row", L"", 3, 3},
  };
  const ModCatalog catalog = Catalog();
  ModNarrowing narrowing;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    narrowing.Narrow(catalog, {c.text, ModShow::kAll});
    EXPECT_EQ(narrowing.CurrentListRow(c.previous), c.current);
  }
}

// Typing on narrows and widens the list again, the current mod kept while
// it is shown.
TEST(ModNarrowing, FollowsTheFilterAsItIsTyped) {
  const ModCatalog catalog = Catalog();
  ModNarrowing narrowing;
  // current holds a catalog row across keystrokes: CurrentListRow turns it into a list row for the
  // new narrowing, and CatalogRowAt turns that back into a catalog row. Every text in the sequence
  // still shows Echo Maps, so it stays at 4.
  int current = 4;  // catalog row: Echo Maps
  for (const wchar_t* text : {L"m", L"ma", L"maps", L"maps e", L"maps ec", L"maps e", L"maps", L""}) {
    SCOPED_TRACE(::testing::Message() << std::wstring(text).size());
    narrowing.Narrow(catalog, {text, ModShow::kAll});
    current = narrowing.CatalogRowAt(narrowing.CurrentListRow(current));
    EXPECT_EQ(current, 4);
  }
  // "charlie" shows only catalog row 2. Row 4 comes after it, so the earlier shown row is taken
  // and current becomes 2.
  narrowing.Narrow(catalog, {L"charlie", ModShow::kAll});
  current = narrowing.CatalogRowAt(narrowing.CurrentListRow(current));
  EXPECT_EQ(current, 2) << "hidden after the last shown row: the previous";
}

// A switch changes the row's state in place; the next narrowing reads it.
TEST(ModNarrowing, ASwitchedModLeavesTheActiveRows) {
  // The catalog is not const because SetState changes it.
  ModCatalog catalog = Catalog();
  ModNarrowing narrowing;
  narrowing.Narrow(catalog, {L"", ModShow::kActive});
  ASSERT_EQ(narrowing.Shown(), (Rows{0, 3, 4}));
  // Among the active rows 0, 3 and 4, list row 1 is catalog row 3.
  const int switched = narrowing.CatalogRowAt(1);  // Delta
  // SetState changes the catalog in place. The narrowing sees the change only at the next Narrow,
  // which drops Delta from the active rows.
  catalog.SetState(switched, kModInactive);
  narrowing.Narrow(catalog, {L"", ModShow::kActive});
  EXPECT_EQ(narrowing.Shown(), (Rows{0, 4}));
  // Delta, catalog row 3, is now hidden, so the next shown row, 4, is taken.
  EXPECT_EQ(narrowing.CatalogRowAt(narrowing.CurrentListRow(switched)), 4) << "the next row";
  narrowing.Narrow(catalog, {L"", ModShow::kInactive});
  EXPECT_EQ(narrowing.Shown(), (Rows{1, 2, 3, 5}));
}

// The texts are folded again once the catalog holds other rows.
TEST(ModNarrowing, SearchesTheRowsOfTheLatestRebuild) {
  ModCatalog catalog = Catalog();
  ModNarrowing narrowing;
  narrowing.Narrow(catalog, {L"maps", ModShow::kAll});
  EXPECT_EQ(narrowing.Shown(), (Rows{0, 2, 4}));
  // The same ModCatalog object now holds two rows, and the narrowing must search these rather than
  // the six it saw before. "maps" shows only Hotel Maps, at row 1.
  catalog.Replace({Row(L"G", kModActive, L"Golf"), Row(L"H", kModActive, L"Hotel Maps")});
  narrowing.Narrow(catalog, {L"maps", ModShow::kAll});
  EXPECT_EQ(narrowing.Shown(), (Rows{1}));
  EXPECT_EQ(narrowing.Count().total, 2);
  // A separate catalog with the first six rows brings back rows 0, 2 and 4.
  const ModCatalog other = Catalog();
  narrowing.Narrow(other, {L"maps", ModShow::kAll});
  EXPECT_EQ(narrowing.Shown(), (Rows{0, 2, 4})) << "another catalog";
  // A temporary empty catalog shows nothing, so CurrentListRow has no row to give and returns -1.
  narrowing.Narrow(ModCatalog(), {L"maps", ModShow::kAll});
  EXPECT_EQ(narrowing.Shown(), Rows{}) << "an empty catalog";
  EXPECT_EQ(narrowing.CurrentListRow(0), -1);
}

}  // namespace
}  // namespace tolvane
