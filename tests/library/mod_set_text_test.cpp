/*
 * Checks the text form of a mod set: how bytes or clipboard text are parsed into names, which
 * lines are ignored and why a whole text is refused, how names are written back, and the messages
 * that report ignored lines and refusals. A set is a header line followed by one folder name a
 * line. ParseModSetBytes handles the encodings and the size limit, and ParseModSetText applies the
 * same rules to wide text. WriteModSetText leaves out any name that would not parse back as
 * itself, which is checked by writing a set and reparsing it.
 */
#include "library/mod_set_text.h"

#include <gtest/gtest.h>

#include <string>

#include "library/unicode.h"

namespace tolvane {
namespace {

using Names = std::vector<std::wstring>;

// An ignored line: its number, and its text.
using Ignored = std::vector<std::pair<std::size_t, std::wstring>>;

// Flattens the parsed ignored lines into pairs, so a whole expectation can be compared at once.
Ignored IgnoredOf(const ParsedModSet& set) {
  Ignored ignored;
  for (const IgnoredLine& line : set.ignored) ignored.emplace_back(line.number, line.text);
  return ignored;
}

// The text as UTF-16 bytes with the mark first, little- or big-endian.
std::string Utf16Bytes(std::wstring_view text, bool bigEndian) {
  // The mark comes first, in the chosen byte order.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // WideToUtf16 gives UTF-16 code units, so a character beyond the basic plane arrives as two
  // units.
  for (char16_t unit : WideToUtf16(text)) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    // Each unit is split into its high and low byte and written in the chosen order.
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

const std::wstring kNoHeader = L"its first line is not \"# Orlath mod set\"";
const std::wstring kTooLarge = L"it is larger than 1 MiB";

TEST(ModSetText, ReadsTheNamesOfASetFile) {
  struct Case {
    const char* name;
    std::string bytes;
    Names mods;
    Ignored ignored;
  };
  const Case cases[] = {
      {"the header alone", "# Orlath mod set", {}, {}},
      {"comments, blank lines and #mod",
       "# Orlath mod set\n#\n# Co-op night\n#   \n\n   \n#mod\n##\nShips\n",
       {L"#mod", L"##", L"Ships"},
       {}},
      {"CR LF", "# Orlath mod set\r\nAlpha\r\n\r\n# note\r\nBeta\r\n", {L"Alpha", L"Beta"}, {}},
      {"LF and CR LF mixed, no end", "# Orlath mod set\nAlpha\r\nBeta", {L"Alpha", L"Beta"}, {}},
      {"a UTF-8 mark", "\xEF\xBB\xBF# Orlath mod set\r\nAlpha\r\n", {L"Alpha"}, {}},
      {"UTF-16 with its mark",
       Utf16Bytes(L"# Orlath mod set\r\nCaf\u00E9 M\u00FCnster\r\n\U0001F6A2 Ships\r\n", false),
       {L"Caf\u00E9 M\u00FCnster", L"\U0001F6A2 Ships"},
       {}},
      {"UTF-16 big-endian with its mark", Utf16Bytes(L"# Orlath mod set\nAlpha\n", true), {L"Alpha"}, {}},
      {"spaces and accents",
       "# Orlath mod set\n   Harbor Lights  \nCaf\xC3\xA9 M\xC3\xBCnster\n",
       {L"Harbor Lights", L"Caf\u00E9 M\u00FCnster"},
       {}},
      {"duplicates in another case",
       "# Orlath mod set\nShips\nSHIPS\n ships \nCaf\xC3\xA9\nCAF\xC3\x89\n",
       {L"Ships", L"Caf\u00E9"},
       {}},
      {"unsafe names",
       "# Orlath mod set\na\\b\n../Mods\nC:\\Windows\n..\n.\nCON\nnul.txt\nShips.\nTab\tName\nGood\n",
       {L"Good"},
       {{2, L"a\\b"},
        {3, L"../Mods"},
        {4, L"C:\\Windows"},
        {5, L".."},
        {6, L"."},
        {7, L"CON"},
        {8, L"nul.txt"},
        {9, L"Ships."},
        {10, L"Tab\tName"}}},
      {"a line that is not UTF-8", "# Orlath mod set\nCaf\xE9\nGood\n", {L"Good"}, {{2, L"Caf\uFFFD"}}},
      {"a CR inside a line", "# Orlath mod set\nA\rB\n", {}, {{2, L"A\rB"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case here must parse without a refusal, whatever it ignores.
    const ParsedModSet set = ParseModSetBytes(c.bytes);
    EXPECT_FALSE(set.refusal);
    EXPECT_EQ(set.mods, c.mods);
    EXPECT_EQ(IgnoredOf(set), c.ignored);
  }
}

TEST(ModSetText, RefusesATextThatIsNoSetAndSaysWhy) {
  // Adds numbered CR LF lines until the text holds at least kMostModSetBytes, then cuts it to
  // exactly that size, the largest text accepted; one byte more is refused.
  std::string atTheLimit = "# Orlath mod set\r\n";
  while (atTheLimit.size() < kMostModSetBytes)
    atTheLimit += "Mod " + std::to_string(atTheLimit.size()) + "\r\n";
  atTheLimit.resize(kMostModSetBytes);
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring refusal;
  };
  // The header must match exactly and be the first line: another case, a trailing space or a blank
  // line before it all refuse. UTF-16 without its mark is read as bytes that never match the
  // header.
  const Case cases[] = {
      {"empty", "", kNoHeader},
      {"names without the header", "Ships\nTrade\n", kNoHeader},
      {"the header in another case", "# orlath mod set\nShips\n", kNoHeader},
      {"the header with a space after it", "# Orlath mod set \nShips\n", kNoHeader},
      {"a blank line first", "\n# Orlath mod set\nShips\n", kNoHeader},
      {"UTF-16 without a mark", Utf16Bytes(L"# Orlath mod set\n", false).substr(2), kNoHeader},
      {"one byte over 1 MiB", atTheLimit + "x", kTooLarge},
      {"far over", std::string(3 * kMostModSetBytes, 'a'), kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedModSet set = ParseModSetBytes(c.bytes);
    ASSERT_TRUE(set.refusal);
    EXPECT_EQ(*set.refusal, c.refusal);
    // A refused text yields no names at all, not even those before the point of refusal.
    EXPECT_TRUE(set.mods.empty());
  }
  const ParsedModSet full = ParseModSetBytes(atTheLimit);
  EXPECT_FALSE(full.refusal);
  // A text of exactly the limit is read whole, and its many short lines give more than 50000
  // names.
  EXPECT_GT(full.mods.size(), 50000u);
}

TEST(ModSetText, ReadsTheClipboardsTextByTheSameRules) {
  const ParsedModSet set =
      ParseModSetText(L"\uFEFF# Orlath mod set\r\n# from the forum\r\n Ships \r\na/b\r\nships\r\n");
  EXPECT_FALSE(set.refusal);
  EXPECT_EQ(set.mods, Names{L"Ships"});
  EXPECT_EQ(IgnoredOf(set), (Ignored{{4, L"a/b"}}));
  EXPECT_EQ(ParseModSetText(L"Ships\r\n").refusal, kNoHeader);
  const std::wstring huge =
      L"# Orlath mod set\n" + std::wstring(kMostModSetBytes / 2, L'\u00E9');  // 2 bytes each
  EXPECT_EQ(ParseModSetText(huge).refusal, kTooLarge);
}

TEST(ModSetText, TheClipboardOffersASetOnlyBelowTheHeader) {
  struct Case {
    const wchar_t* text;
    bool offered;
  };
  // Only a text whose first line is exactly the header, after an optional U+FEFF, is offered. The
  // header may be the whole text or be followed by CR LF or LF. Text after it on the same line, a
  // leading space or a shortened header are not offered.
  for (const Case& c :
       {Case{L"# Orlath mod set", true}, Case{L"# Orlath mod set\r\nShips", true},
        Case{L"# Orlath mod set\nShips", true}, Case{L"\uFEFF# Orlath mod set\n", true}, Case{L"", false},
        Case{L"Ships\n# Orlath mod set", false}, Case{L"# Orlath mod set, my favourites", false},
        Case{L" # Orlath mod set", false}, Case{L"# Orlath mod se", false}}) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.text)));
    EXPECT_EQ(BeginsWithModSetHeader(c.text), c.offered);
  }
}

TEST(ModSetText, WritesTheHeaderAndANameALineEndedByCrLf) {
  // "SHIPS" repeats "Ships" when case is ignored, and it is dropped silently: it does not appear
  // in leftOut.
  const ModSetWriting writing =
      WriteModSetText({L"Harbor Lights", L"#mod", L"Caf\u00E9", L"Ships", L"SHIPS"});
  EXPECT_EQ(writing.text, L"# Orlath mod set\r\nHarbor Lights\r\n#mod\r\nCaf\u00E9\r\nShips\r\n");
  EXPECT_TRUE(writing.leftOut.empty());
  // Parsing the written text back gives the same names and ignores nothing.
  const ParsedModSet read = ParseModSetBytes(WideToUtf8(writing.text));
  EXPECT_EQ(read.mods, (Names{L"Harbor Lights", L"#mod", L"Caf\u00E9", L"Ships"}));
  EXPECT_TRUE(read.ignored.empty());
}

// A folder name that a set cannot hold (possible on Linux, or read back as
// a comment or as another name) is left out rather than written wrong.
TEST(ModSetText, LeavesOutNamesThatWouldNotReadBackAsThemselves) {
  // Every name but "Kept" would read back as a comment, be trimmed, be refused, split across lines
  // or vanish, so all of them are left out, in order.
  const Names names = {L"# Notes", L"#", L" Leading", L"a:b", L"two\nlines", L"Trailing.", L"", L"Kept"};
  const ModSetWriting writing = WriteModSetText(names);
  EXPECT_EQ(writing.text, L"# Orlath mod set\r\nKept\r\n");
  EXPECT_EQ(writing.leftOut, Names(names.begin(), names.end() - 1));
}

TEST(ModSetText, SaysWhichLinesItIgnoredAndWhyItRefused) {
  // No ignored lines gives an empty string.
  EXPECT_EQ(IgnoredLinesLine({}), L"");
  EXPECT_EQ(IgnoredLinesLine({{4, L"a\\b"}}),
            L"1 line of this set is not a folder name and is ignored: line 4 \"a\\b\"");
  EXPECT_EQ(
      IgnoredLinesLine({{2, L".."}, {9, L"Tab\tName"}}),
      L"2 lines of this set are not folder names and are ignored: line 2 \"..\", line 9 \"Tab\uFFFDName\"");
  const std::wstring longLine(100, L'x');
  // A line longer than 40 characters shows only its first 40, then "...".
  EXPECT_EQ(IgnoredLinesLine({{3, longLine + L"/"}}),
            L"1 line of this set is not a folder name and is ignored: line 3 \"" + std::wstring(40, L'x') +
                L"...\"");
  std::vector<IgnoredLine> many;
  for (std::size_t i = 0; i < 12; ++i) many.push_back({i + 2, L"."});
  EXPECT_EQ(IgnoredLinesLine(many).substr(IgnoredLinesLine(many).size() - 22), L"line 11 \".\" and 2 more");

  // With a path, the message speaks of a file and ends with the path after a blank line. With an
  // empty path, it speaks of the clipboard's text and has no path.
  EXPECT_EQ(RefusalMessage(kTooLarge, L"C:\\sets\\big.txt"),
            L"The file cannot be read as a mod set: it is larger than 1 MiB.\n\nC:\\sets\\big.txt");
  EXPECT_EQ(RefusalMessage(kNoHeader, L""),
            L"The clipboard's text cannot be read as a mod set: its first line is not \"# Orlath mod set\".");
}

}  // namespace
}  // namespace tolvane
