/*
 * Checks how mod-list filter text becomes lower-cased search words and how rows are matched
 * against them. FilterWords splits the text at white space and keeps quoted spaces together, and
 * TrimmedFilterText only cuts white space from the ends. ShowsState and Narrows decide the
 * active/inactive part of a filter. ModSearchIndex is rebuilt from a ModCatalog, takes that
 * catalog's revision, and answers Holds for one row and one FilterQuery. Where accents or special
 * capitals decide, the expected result depends on PosixBackend.
 */
#include "library/mod_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/unicode.h"
#include "support/backend.h"

namespace tolvane {
namespace {

using testing::PosixBackend;
using Words = std::vector<std::wstring>;

TEST(FilterWords, SplitsAtSpacesAndKeepsQuotedSpaces) {
  // Each case gives a label for the trace, the typed text, and the words expected in order,
  // already case-folded.
  const struct {
    const char* what;
    const wchar_t* text;
    Words words;
  } cases[] = {
      {"nothing", L"", {}},
      {"spaces only", L"   ", {}},
      {"words, folded", L"Big MAPS", {L"big", L"maps"}},
      {"runs of white space", L"  big \t maps  ", {L"big", L"maps"}},
      {"a quoted word", L"\"Big Maps\" sea", {L"big maps", L"sea"}},
      {"a run of spaces in quotes is one", L"\"big   maps\"", {L"big maps"}},
      {"no space at a quoted word's ends", L"\" big maps \"", {L"big maps"}},
      {"quotes inside a word", L"sea\"side maps\"", {L"seaside maps"}},
      {"an unclosed quote runs to the end", L"ships \"big ma", {L"ships", L"big ma"}},
      {"empty quotes", L"\"\" x \" \"", {L"x"}},
      {"control characters split", L"big\nmaps\r", {L"big", L"maps"}},
  };
  for (const auto& c : cases) {
    // Labels any failure with the case's name, so a failing row of the loop can be told apart.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FilterWords(c.text), c.words);
  }
}

TEST(FilterWords, FoldsAccentsOnWindowsOnly) {
  const Words onWindows = {L"cafe", L"munster"};
  const Words onPosix = {L"caf\u00E9", L"m\u00FCnster"};
  // The Windows backend also strips accents (é to e, Ü to u), while the Posix backend only folds
  // case and keeps them.
  EXPECT_EQ(FilterWords(L"Caf\u00E9 M\u00DCnster"), PosixBackend() ? onPosix : onWindows);
  // A combining acute with no letter before it yields no word on Windows, but stays one word on
  // Posix.
  EXPECT_EQ(FilterWords(L"\u0301"), PosixBackend() ? Words{L"\u0301"} : Words{}) << "a mark alone";
}

TEST(TrimmedFilterText, DropsWhiteSpaceAtTheEnds) {
  EXPECT_EQ(TrimmedFilterText(L"  big \"maps\"\t "), L"big \"maps\"");
  EXPECT_EQ(TrimmedFilterText(L"   "), L"");
}

TEST(ModShow, TakesStatesAndNarrows) {
  EXPECT_TRUE(ShowsState(ModShow::kAll, kModActive));
  EXPECT_TRUE(ShowsState(ModShow::kAll, kModInactive));
  EXPECT_TRUE(ShowsState(ModShow::kActive, kModActive));
  EXPECT_FALSE(ShowsState(ModShow::kActive, kModInactive));
  EXPECT_FALSE(ShowsState(ModShow::kActive, 2)) << "only exactly 1 is active";
  EXPECT_TRUE(ShowsState(ModShow::kInactive, 2));
  EXPECT_FALSE(ShowsState(ModShow::kInactive, kModActive));

  // A quoted empty string gives no words, as in FilterWords' empty-quotes case, so only the show
  // setting could narrow here.
  EXPECT_FALSE(Narrows({L"", ModShow::kAll}));
  EXPECT_FALSE(Narrows({L" \"\" ", ModShow::kAll}));
  EXPECT_TRUE(Narrows({L"x", ModShow::kAll}));
  EXPECT_TRUE(Narrows({L"", ModShow::kActive}));
  EXPECT_TRUE(Narrows({L"", ModShow::kInactive}));
}

struct Texts {
  const wchar_t* folder;
  const wchar_t* name;  // the readme's; empty: the folder's name shows
  const wchar_t* description;
};

// Whether a catalog of the one row matches `filter`.
bool Matches(const Texts& texts, const wchar_t* filter) {
  // The row's state is kModActive; only its texts matter to these cases.
  ModCatalog catalog;
  catalog.Replace({{{texts.folder, kModActive}, {texts.name, texts.description}}});
  ModSearchIndex index;
  index.Rebuild(catalog);
  // Row 0 is the only row. A filter with no words holds it, as the "no words" case shows.
  return index.Holds(0, FilterQuery(filter));
}

// Every case on both backends; where accents decide, the backends differ.
TEST(ModSearchIndex, MatchesRowsHoldingEveryWord) {
  const Texts ships = {L"BigShips_v2", L"Big Ships", L"Adds forty ships to the harbour."};
  const Texts plain = {L"Plain Folder", L"", L"a description without a name"};
  const Texts cafe = {L"cafe", L"Caf\u00E9 M\u00FCnster", L"Cr\u00E8me br\u00FBl\u00E9e for \u00C5lesund."};
  // The letter e followed by a combining acute: Windows matches a typed precomposed é against it,
  // Posix does not.
  const Texts decomposed = {L"x", L"Cafe\u0301", L""};
  const Texts istanbul = {L"x", L"\u0130stanbul", L""};
  const struct {
    const char* what;
    // A reference to one of the locals above, so the table must not outlive them.
    const Texts& texts;
    const wchar_t* filter;
    bool onWindows;
    bool onPosix;
  } cases[] = {
      {"no words", ships, L"", true, true},
      {"spaces only", ships, L"   ", true, true},
      {"a word of the name", ships, L"ships", true, true},
      {"in any case", ships, L"SHIPS", true, true},
      {"part of a word", ships, L"hip", true, true},
      {"words in any order", ships, L"ships big", true, true},
      {"every word must stand", ships, L"ships whales", false, false},
      {"a word of the description", ships, L"harbour", true, true},
      {"a word of the folder name", ships, L"v2", true, true},
      {"words from different texts", ships, L"big harbour v2", true, true},
      {"a quoted word", ships, L"\"big ships\"", true, true},
      {"a quoted word in its order only", ships, L"\"ships big\"", false, false},
      {"a quoted word never spans two texts", ships, L"\"ships adds\"", false, false},
      {"an unclosed quote", ships, L"\"forty sh", true, true},
      {"the folder's name shows without a readme name", plain, L"plain", true, true},
      {"no description shows without a readme name", plain, L"description", false, false},
      {"the same accents", cafe, L"caf\u00E9", true, true},
      {"accents in another case", cafe, L"CAF\u00C9 M\u00DCNSTER", true, true},
      {"no accents typed", cafe, L"\"cafe munster\"", true, false},
      {"accents typed where none stand", ships, L"h\u00E4rbour", true, false},
      {"no accents typed, description", cafe, L"creme brulee alesund", true, false},
      {"a row's combining mark", decomposed, L"caf\u00E9", true, false},
      {"a dotted capital I", istanbul, L"istanbul", true, false},
      {"a dotted capital I typed", istanbul, L"\u0130STANBUL", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Matches(c.texts, c.filter), PosixBackend() ? c.onPosix : c.onWindows);
  }
}

TEST(ModSearchIndex, FollowsTheCatalogItWasBuiltFrom) {
  ModSearchIndex index;
  EXPECT_EQ(index.Count(), 0);
  // An index that was never rebuilt has no rows, so even a filter with no words holds nothing.
  EXPECT_FALSE(index.Holds(0, FilterQuery(L""))) << "no row";

  ModCatalog catalog;
  catalog.Replace({{{L"Alpha", kModActive}, {}}, {{L"Beta", kModInactive}, {L"Sea Maps", L""}}});
  index.Rebuild(catalog);
  // Rebuild takes the catalog's revision, which is how a caller can tell whether the index still
  // fits the catalog.
  EXPECT_EQ(index.Revision(), catalog.Revision());
  EXPECT_EQ(index.Count(), 2);
  EXPECT_FALSE(index.Holds(0, FilterQuery(L"maps")));
  EXPECT_TRUE(index.Holds(1, FilterQuery(L"maps")));
  // Rows before 0 or past the last one give false rather than failing.
  EXPECT_FALSE(index.Holds(-1, FilterQuery(L"")));
  EXPECT_FALSE(index.Holds(2, FilterQuery(L"")));

  // Switching a row's state keeps the revision equal, because the searched texts are unchanged.
  // Replace gives a new revision.
  catalog.SetState(0, kModInactive);
  EXPECT_EQ(index.Revision(), catalog.Revision()) << "a switch keeps the texts";
  catalog.Replace({{{L"Gamma", kModActive}, {}}});
  EXPECT_NE(index.Revision(), catalog.Revision()) << "a rebuild does not";
  ModCatalog other;
  other.Replace({{{L"Alpha", kModActive}, {}}});
  // Separate catalogs with the same rows still get different revisions, and a replaced catalog's
  // revision is never 0.
  EXPECT_NE(other.Revision(), catalog.Revision());
  EXPECT_NE(other.Revision(), 0u);
}

}  // namespace
}  // namespace tolvane
