/*
 * Checks how a mod's readme.html becomes a name and a description. The first h1 is used, or else
 * the title, without a leading "Mod:". The description is the body's first paragraph, with tags
 * stripped, references decoded and white space folded. The case tables run through ExpectReads in
 * several ways: as given, with every LF turned into CR LF, and encoded as UTF-16 in both byte
 * orders with their marks. Other tests cover the read limit, finding and reopening the file on
 * disk, and the three helpers ExtractTagContent, StripTags and DecodeCharacterReferences one by
 * one.
 */
#include "library/readme_reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/html_entities.h"
#include "library/platform/file_system.h"
#include "support/readme_cases.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using namespace std::string_literals;
using testing::ExpectReads;
using testing::ReadmeCase;
using testing::ReadReadme;
using testing::TempFolder;

enum class ByteOrder { kLittleEndian, kBigEndian };

// `text` as UTF-16 bytes in `order`, without a byte-order mark.
std::string Utf16(std::u16string_view text, ByteOrder order) {
  std::string bytes;
  for (const char16_t unit : text) {
    // The high byte is the upper 8 bits. For '<' (0x003C), little-endian gives 3C 00 and
    // big-endian gives 00 3C.
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += order == ByteOrder::kLittleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

// `text` as UTF-16 bytes in `order` behind its byte-order mark (FF FE or FE FF).
std::string MarkedUtf16(std::u16string_view text, ByteOrder order) {
  // U+FEFF in front becomes FF FE in little-endian and FE FF in big-endian.
  return Utf16(u"\uFEFF" + std::u16string(text), order);
}

// Every LF that is not already part of a CR LF pair becomes CR LF.
std::string WithCrLf(const std::string& text) {
  std::string converted;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The i == 0 test keeps a leading LF from reading before the string's start. For example,
    // "a\nb\r\nc" becomes "a\r\nb\r\nc".
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) converted += '\r';
    converted += text[i];
  }
  return converted;
}

// Readmes whose bytes are ASCII, or whose bytes beyond ASCII never reach the
// result, so every backend and code page reads them alike. The numbered
// cases come first, with what they show.
const std::vector<ReadmeCase>& PortableCases() {
  // Built once. The reference returned stays valid for the whole run.
  static const std::vector<ReadmeCase> cases = {
      {"1 typical readme",
       "<html><head><title>Trade</title></head>\n<body>\n<h1>Mod: Better Trade Routes</h1>\n"
       "<p>Doubles the income of <b>all</b> trade routes.</p>\n</body></html>\n",
       L"Better Trade Routes", L"Doubles the income of all trade routes."},
      {"2 upper-case tags, paragraph never closed",
       "<BODY><H1> <i>Star Lanes</i> </H1><P class=intro>Adds new star lanes.\n</BODY>", L"Star Lanes",
       L"Adds new star lanes."},
      {"3 no tags at all: no readme information", "Just some text", L"", L""},
      {"4 heading is only the prefix", "<body><h1>Mod:</h1><p>Text</p></body>", L"", L""},
      {"5 prefix compared with case", "<body><h1>mod: Lower</h1><p>Text</p></body>", L"mod: Lower", L"Text"},
      {"6 prefix behind a tag, references decoded", "<body><h1><b>Mod:</b> Bold</h1><p>A &amp; B</p></body>",
       L"Mod: Bold", L"A & B"},
      {"7 no paragraph: no description", "<body><h1>Name</h1>\nNo paragraph here, 3 > 2 still.\n</body>",
       L"Name", L""},
      {"8 heading of tags only", "<body><h1><img src=x.png></h1><p>Only a picture</p></body>", L"",
       L"Only a picture"},
      {"9 <p does not match <pre", "<body><h1>Plans</h1><pre>code</pre><p>Text</p></body>", L"Plans",
       L"Text"},
      {"10 paragraph ends in a tag", "<body><h1>Name</h1><p><b>All bold</b></p></body>", L"Name",
       L"All bold"},
      {"11 empty paragraph", "<body><h1>Name</h1><p></p></body>", L"Name", L""},
      {"12 no body tag", "<h1>No body tag</h1><p>Desc</p>", L"No body tag", L"Desc"},
      {"13 paragraph after the body", "<body><h1>Title</h1></body><p>after body</p>", L"Title", L""},
      {"14 only a closing tag ends the paragraph", "<body><h1>Name</h1><p>Bad close /p> tail</p></body>",
       L"Name", L"Bad close /p tail"},
      {"15 empty file", ""s, L"", L""},
      {"15 no readme", std::nullopt, L"", L""},
      {"15 first byte zero", "\0<body><h1>Name</h1></body>"s, L"", L""},
      {"closing tag before the opening tag", "<body>/h1></h1><h1>Name</h1><p>Desc</p></body>", L"Name",
       L"Desc"},
      {"a zero byte ends the text", "<body><h1>Name</h1><p>Desc\0ription</p></body>"s, L"Name", L"Desc"},
      {"UTF-16 file without a mark",
       Utf16(u"<body><h1>Name</h1><p>Desc</p></body>", ByteOrder::kLittleEndian), L"", L""},
      {"byte-order mark before the first tag", "\xEF\xBB\xBF<body><h1>Name</h1><p>Desc</p></body>", L"Name",
       L"Desc"},
      {"Ctrl-Z ends the text", "<body><h1>Name</h1><p>Shown\x1A hidden</p></body>", L"Name", L"Shown"},
      {"CR, LF and CR LF are white space alike", "<body><h1>A\r\r\nB\rC\nD</h1></body>", L"A B C D", L""},
      {"ASCII white space trimmed", "<body><h1>\t\n\v\f\r Name \t\v</h1><p> \f Desc \r</p></body>", L"Name",
       L"Desc"},
      {"trimmed before the prefix test", "<body><h1> \t Mod: Name \n</h1></body>", L"Name", L""},
      {"prefix without a space", "<body><h1>Mod:Name</h1></body>", L"Name", L""},
      {"white space beside tags trimmed once they go", "<body><h1><b> Name </b></h1><p>Tail <b</p></body>",
       L"Name", L"Tail"},
  };
  return cases;
}

// Each rule of what a readme shows, by itself.
const std::vector<ReadmeCase>& RuleCases() {
  // Each case isolates one rule of what a readme shows.
  static const std::vector<ReadmeCase> cases = {
      {"named references",
       "<h1>Arms &amp; Armour</h1><p>&lt;&quot;&apos;&gt; &copy; &hellip; &Omega;&euro;</p>",
       L"Arms & Armour", L"<\"'> \u00A9 \u2026 \u03A9\u20AC"},
      {"numeric references", "<h1>Caf&#233; Caf&#xE9; Caf&#XE9;</h1><p>&#x1F680;&#0065;</p>",
       L"Caf\u00E9 Caf\u00E9 Caf\u00E9", L"\U0001F680A"},
      {"references to 0, a surrogate or past U+10FFFF",
       "<h1>Name</h1><p>&#0;&#xD800;&#xDFFF;&#x110000;&#1114112;&#99999999999999999999;</p>", L"Name",
       L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"unknown and malformed references stay", "<h1>A &bogus; &AMP; &amp &#; &#x; &#12a; & B</h1>",
       L"A &bogus; &AMP; &amp &#; &#x; &#12a; & B", L""},
      {"a reference to a reference is decoded once", "<h1>&amp;lt;b&amp;gt;</h1>", L"&lt;b&gt;", L""},
      {"decoded brackets are no tag", "<h1>&lt;b&gt;Bold&lt;/b&gt;</h1>", L"<b>Bold</b>", L""},
      {"tags around and inside the text",
       "<h1><a href=x><b>Sta</b>r <i>La</i>nes</a></h1>"
       "<p>Doubles the income of <b>all</b> trade routes.</p>",
       L"Star Lanes", L"Doubles the income of all trade routes."},
      {"a referenced space joins a run", "<h1>A&#32; &nbsp;\n\tB&#10;</h1>", L"A B", L""},
      {"white space runs", "<h1>  Star\n\n   Lanes  </h1><p>\n  One\t\ttwo\r\n  three\n</p>", L"Star Lanes",
       L"One two three"},
      {"<pre> and <param> before <p>", "<h1>Plans</h1><pre>code</pre><param name=x><p>Text</p>", L"Plans",
       L"Text"},
      {"<h10> and <h1x> are no h1", "<h10>No</h10><h1x>No</h1x><h1>Yes</h1>", L"Yes", L""},
      {"a tag's name ends at white space, > or /", "<h1\n class=big>Big</h1><p/>Text</p>", L"Big", L"Text"},
      {"closing tags with white space and in any case", "<H1>Name</H1 ><p>One</P\n>Two</p>", L"Name", L"One"},
      {"</pre> does not end a paragraph", "<h1>N</h1><p>a<pre>b</pre>c</p>d", L"N", L"abc"},
      {"a paragraph never closed ends with the body", "<body><h1>N</h1><p>Text</body>after", L"N", L"Text"},
      {"a paragraph never closed and no body ends with the file", "<h1>N</h1><p>Text\n<i>more</i>", L"N",
       L"Text more"},
      {"a heading never closed ends with the body", "<body><h1>Name<p>Desc</body>", L"NameDesc", L"Desc"},
      {"the first paragraph of the body, before the heading too", "<body><p>First</p><h1>N</h1><p>Second</p>",
       L"N", L"First"},
      {"title only: the name from it",
       "<html><head><title>Mod: Sea &amp; Sky</title></head><body><p>Desc</p>", L"Sea & Sky", L"Desc"},
      {"title after the body", "<body><p>Desc</p></body><title>Late</title>", L"Late", L"Desc"},
      {"an h1 wins over the title", "<title>Title</title><body><h1>Heading</h1></body>", L"Heading", L""},
      {"an empty h1 gives no name, the title is not taken", "<title>Title</title><body><h1> </h1><p>D</p>",
       L"", L""},
      {"neither h1 nor title", "<body><p>Only a paragraph</p></body>", L"", L""},
  };
  return cases;
}

TEST(ReadmeReader, ReadsNameAndDescription) { ExpectReads(PortableCases()); }

TEST(ReadmeReader, ShowsWhatABrowserWould) { ExpectReads(RuleCases()); }

// Text kept as UTF-16 code units, so that EncodingCases can turn it into bytes in either order.
struct Utf16Sample {
  const char* label;
  std::u16string text;
  std::wstring name;
  std::wstring description;
};

// Read in both byte orders, behind their marks.
const Utf16Sample kUtf16Samples[] = {
    {"a pair, CR LF characters, the bytes 1A and 0D 0A inside characters",
     u"<body>\r\n<h1>\u0160koda \u00D8resund \U0001F680</h1>\r\n<p>\u011Aa\u0A0D\u0D0Ab\r\nc</p>\r\n</body>",
     L"\u0160koda \u00D8resund \U0001F680", L"\u011Aa\u0A0D\u0D0Ab c"},
    {"CR, LF and CR LF are white space alike", u"<body><h1>A\r\r\nB\rC</h1></body>", L"A B C", L""},
    {"U+001A ends the text", u"<body><h1>Name</h1><p>Shown\u001A hidden</p></body>", L"Name", L"Shown"},
    {"U+0000 ends the text", u"<body><h1>Name</h1><p>Desc\0ription</p></body>"s, L"Name", L"Desc"},
    {"unpaired surrogates replaced",
     u"<body><h1>A\xD800"
     u"B\xDC00"
     u"C\xDE00\xD83D"
     u"D</h1></body>",
     L"A\uFFFDB\uFFFDC\uFFFD\uFFFDD", L""},
    {"mark alone", u"", L"", L""},
};

// Readmes in each encoding that read alike on every backend and code page.
std::vector<ReadmeCase> EncodingCases() {
  // Built afresh on each call, unlike the static tables above.
  std::vector<ReadmeCase> cases = {
      {"pure ASCII", "<body><h1>Plain</h1><p>Text</p></body>", L"Plain", L"Text"},
      {"UTF-8 with a mark", "\xEF\xBB\xBF<body><h1>\xC5\xA0koda \xC3\x98resund</h1><p>Caf\xC3\xA9</p></body>",
       L"\u0160koda \u00D8resund", L"Caf\u00E9"},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", L"", L""},
      {"UTF-8 mark: each byte that does not decode replaced",
       "\xEF\xBB\xBF<body><h1>Caf\xE9 au lait</h1><p>Caf\xC3\xA9 \xE3\x80</p></body>", L"Caf\uFFFD au lait",
       L"Caf\u00E9 \uFFFD\uFFFD"},
      {"UTF-8 without a mark, a character beyond U+FFFF too",
       "<body><h1>\xC5\xA0koda \xC3\x98resund</h1><p>\xF0\x9F\x9A\x80 Rocket</p></body>",
       L"\u0160koda \u00D8resund", L"\U0001F680 Rocket"},
      {"UTF-8 in text mode: CR LF folded, decided on the text before Ctrl-Z",
       "<body>\r\n<h1>\xC3\x98resund\r\nBridge</h1><p>Shown\x1A\xFF hidden</p></body>",
       L"\u00D8resund Bridge", L"Shown"},
      {"UTF-8 decided on the text before the first zero", "<body><h1>Caf\xC3\xA9</h1></body>\0\xFF"s,
       L"Caf\u00E9", L""},
  };
  for (const ByteOrder order : {ByteOrder::kLittleEndian, ByteOrder::kBigEndian}) {
    const std::string form = order == ByteOrder::kLittleEndian ? "UTF-16 LE: " : "UTF-16 BE: ";
    // Each sample is added once per byte order, its label prefixed with the form.
    for (const Utf16Sample& sample : kUtf16Samples) {
      cases.push_back(
          {form + sample.label, MarkedUtf16(sample.text, order), sample.name, sample.description});
    }
    // One stray byte after whole units leaves an odd byte count. That byte reads as U+FFFD at the
    // end of the description.
    cases.push_back({form + "odd byte count: the last byte replaced",
                     MarkedUtf16(u"<body><h1>Name</h1><p>Desc", order) + "x", L"Name", L"Desc\uFFFD"});
  }
  return cases;
}

TEST(ReadmeReader, DecodesEachEncoding) { ExpectReads(EncodingCases()); }

TEST(ReadmeReader, CrLfLineEndsReadAsLf) {
  std::vector<ReadmeCase> withCrLf;
  std::vector<ReadmeCase> cases = PortableCases();
  // RuleCases() returns the same static vector on both calls, so begin and end belong to one
  // sequence.
  cases.insert(cases.end(), RuleCases().begin(), RuleCases().end());
  // `c` is a copy, so changing its file leaves the static tables as they were.
  for (ReadmeCase c : cases) {
    // Cases without a file, or without any LF, would come out unchanged, so they are left out.
    if (!c.file || c.file->find('\n') == std::string::npos) continue;
    c.file = WithCrLf(*c.file);
    withCrLf.push_back(c);
  }
  ExpectReads(withCrLf);
}

// Past the limit a readme reads as if its text ended there; the limit counts
// the bytes of text, a CR LF pair as one.
TEST(ReadmeReader, ReadsNoFurtherThanTheLimit) {
  const std::string early = "<body><p>Said early.</p>";
  // `length` must be at least early.size(), which is 24 bytes. Otherwise the subtraction wraps
  // around.
  const auto padded = [&](std::size_t length) { return early + std::string(length - early.size(), ' '); };
  std::string crLfs;
  // These are limit / 2 pairs, which count as limit / 2 bytes, so the heading after them still
  // falls within the limit.
  for (std::size_t i = 0; i < kReadmeReadLimit / 2; ++i) crLfs += "\r\n";
  // In "heading cut at the limit", limit - 6 bytes of padding leave room for exactly "<h1>Cu"
  // before the limit, hence the name "Cu".
  const std::vector<ReadmeCase> cases = {
      {"name and description early", "<body><h1>Mod: Early</h1><p>Said early.</p>" + padded(kReadmeReadLimit),
       L"Early", L"Said early."},
      {"heading only beyond the limit: no heading", padded(kReadmeReadLimit) + "<h1>Late</h1></body>", L"",
       L""},
      {"heading cut at the limit", padded(kReadmeReadLimit - 6) + "<h1>Cut off</h1></body>", L"Cu",
       L"Said early."},
      {"CR LF pairs count once", early + crLfs + "<h1>Within</h1></body>", L"Within", L"Said early."},
  };
  ExpectReads(cases);
}

// In UTF-16 the limit counts the bytes of the file, its mark among them. A
// character that the limit cuts in two is left out, and in UTF-8 it does not
// turn the text over to the ANSI code page.
TEST(ReadmeReader, LimitCutsNoCharacterInTwo) {
  // Pads `text` with spaces up to `length` bytes. `length` must not be smaller than the text.
  const auto paddedTo = [](std::string text, std::size_t length) {
    return text + std::string(length - text.size(), ' ');
  };
  const auto paddedUnits = [](std::u16string text, std::size_t units) {
    return text + std::u16string(units - text.size(), u' ');
  };
  // Units behind the mark up to the limit.
  const std::size_t unitsBeforeLimit = kReadmeReadLimit / 2 - 1;
  // In the first case the two-byte character starts at byte limit - 1 and ends past it. In the
  // second, the three-byte character starts at limit - 2. In both only the whole "Café" before it
  // remains, still read as UTF-8.
  const std::vector<ReadmeCase> cases = {
      {"UTF-8 character across the limit",
       paddedTo("<body><h1>Caf\xC3\xA9", kReadmeReadLimit - 1) + "\xC3\xA9</h1>", L"Caf\u00E9", L""},
      {"UTF-8 with a mark, character across the limit",
       paddedTo("\xEF\xBB\xBF<body><h1>Caf\xC3\xA9", kReadmeReadLimit - 2) + "\xE2\x82\xAC</h1>",
       L"Caf\u00E9", L""},
      {"UTF-16 pair across the limit",
       MarkedUtf16(paddedUnits(u"<body><h1>\u00C9t\u00E9", unitsBeforeLimit - 1) + u"\U0001F680</h1>",
                   ByteOrder::kLittleEndian),
       L"\u00C9t\u00E9", L""},
      {"UTF-16 heading only beyond the limit's bytes",
       MarkedUtf16(paddedUnits(u"<body><title>Early</title><p>Said early.</p>", unitsBeforeLimit) +
                       u"<h1>Late</h1></body>",
                   ByteOrder::kBigEndian),
       L"Early", L"Said early."},
  };
  ExpectReads(cases);
}

TEST(ReadmeReader, NamesMatchWithoutRegardToCase) {
  TempFolder temp;
  temp.WriteFile("Ships/README.HTML", "<body><h1>Ships</h1></body>");
  // The folder is asked for as "ships" and the file is stored as README.HTML, yet the readme is
  // still found.
  EXPECT_EQ(ReadModReadme(temp.Path() + L"\\ships").name, L"Ships");
}

TEST(ReadmeReader, UnreadablePlacesGiveEmptyFields) {
  TempFolder temp;
  // readme.html here is a folder, not a file. The missing folder is the second place that cannot
  // be read.
  temp.MakeFolder("Ships/readme.html");
  for (const char* folder : {"Ships", "Missing"}) {
    SCOPED_TRACE(folder);
    const ModReadmeInfo info = ReadModReadme(temp.Path(folder));
    EXPECT_EQ(info.name, L"");
    EXPECT_EQ(info.description, L"");
  }
}

TEST(ReadmeReader, ReadsTheFileAfreshOnEveryCall) {
  TempFolder temp;
  temp.WriteFile("Ships/readme.html", "<body><h1>Old</h1></body>");
  EXPECT_EQ(ReadModReadme(temp.Path("Ships")).name, L"Old");
  temp.WriteFile("Ships/readme.html", "<body><h1>New</h1></body>");
  // The changed file gives the new name, so nothing is kept between calls.
  EXPECT_EQ(ReadModReadme(temp.Path("Ships")).name, L"New");
}

// A process holds only so many open files (a few hundred streams in the
// Windows run time), and Windows refuses to delete a file that is still open.
TEST(ReadmeReader, ClosesTheFileOnEveryPath) {
  TempFolder temp;
  temp.WriteFile("Empty/readme.html", "");
  temp.MakeFolder("Folder/readme.html");
  temp.WriteFile("Ships/readme.html", "<body><h1>Ships</h1></body>");
  // 2048 rounds of three reads go past any limit of a few hundred open streams, for the empty
  // file, the folder and the normal file.
  for (int i = 0; i < 2048; ++i) {
    ReadModReadme(temp.Path("Empty"));
    ReadModReadme(temp.Path("Folder"));
    ASSERT_EQ(ReadModReadme(temp.Path("Ships")).name, L"Ships") << "read " << i;
  }
  // A deletion that succeeds shows that no handle to the file was left open.
  EXPECT_TRUE(DeleteFileAt(temp.Path("Empty/readme.html")));
  EXPECT_TRUE(DeleteFileAt(temp.Path("Ships/readme.html")));
}

TEST(ExtractTagContent, CutsByTheRules) {
  struct Case {
    const wchar_t* text;
    const wchar_t* tag;
    const wchar_t* content;
  };
  // The cases show the rules. With no element, the text comes back whole. The first '>' ends the
  // opening tag even inside quotes. A closing tag allows only white space before its '>'. An
  // element never closed runs to the end of the text.
  const Case cases[] = {
      {L"<P>Keeps Case</p>", L"p", L"Keeps Case"},
      {L"no element here", L"p", L"no element here"},
      {L"<p", L"p", L"<p"},
      {L"<p ", L"p", L" "},
      {L"<p>", L"p", L""},
      {L"<pText", L"p", L"<pText"},
      {L"<pre>x</pre><p>y", L"p", L"y"},
      {L"<p attr='a>b'>x</p>", L"p", L"b'>x"},
      {L"<h1>Name</h1>", L"h1", L"Name"},
      {L"<H1>Name</H1>", L"h1", L"Name"},
      {L"<h10>Name</h1>", L"h1", L"<h10>Name</h1>"},
      {L"<p>/p>", L"p", L"/p>"},
      {L"<p>a</pre>b</p>", L"p", L"a</pre>b"},
      {L"<p>a</p\t\n >b", L"p", L"a"},
      {L"<p>a</p x>b", L"p", L"a</p x>b"},
      {L"</p><p>Late</p>", L"p", L"Late"},
      {L"<p/>x</p>", L"p", L"x"},
      {L"<body>open to the end", L"body", L"open to the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ExtractTagContent(c.text, c.tag), c.content);
  }
}

TEST(StripTags, DropsEveryRunBetweenBrackets) {
  struct Case {
    const wchar_t* text;
    const wchar_t* stripped;
  };
  // A run from '<' to the next '>' is dropped, an unclosed '<' drops the rest, and a stray '>' is
  // dropped on its own. For example, "a<<b>c>d" gives "acd".
  const Case cases[] = {
      {L"plain", L"plain"},
      {L"<b>bold</b> text", L"bold text"},
      {L"3 > 2", L"3  2"},
      {L"a<b", L"a"},
      {L"a<<b>c>d", L"acd"},
      {L"&lt;not a tag&gt;", L"&lt;not a tag&gt;"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(StripTags(c.text), c.stripped);
  }
}

// Every named reference of HTML 4 is known: one from each of its three sets,
// the first and last of each in the table's order among them.
TEST(DecodeCharacterReferences, DecodesEachKindOnce) {
  struct Case {
    const wchar_t* text;
    const wchar_t* decoded;
  };
  // Names are matched with their case and need their ';'. Leading zeros are allowed in numbers.
  // Zero, surrogates and anything past U+10FFFF become U+FFFD. Each reference is decoded once, so
  // "&amp;amp;" gives "&amp;".
  const Case cases[] = {
      {L"&nbsp;&yuml;&AElig;&THORN;", L"\u00A0\u00FF\u00C6\u00DE"},
      {L"&quot;&amp;&lt;&gt;&OElig;&euro;&zwj;&rsaquo;", L"\"&<>\u0152\u20AC\u200D\u203A"},
      {L"&fnof;&alpha;&Alpha;&thetasym;&diams;&spades;&lArr;&larr;",
       L"\u0192\u03B1\u0391\u03D1\u2666\u2660\u21D0\u2190"},
      {L"&apos;", L"'"},
      {L"&#65;&#x41;&#X41;&#0000065;&#x0000041;", L"AAAAA"},
      {L"&#x10FFFF;&#1114111;", L"\U0010FFFF\U0010FFFF"},
      {L"&#xD7FF;&#xE000;&#xFFFD;", L"\uD7FF\uE000\uFFFD"},
      {L"&#0;&#x0;&#55296;&#x110000;", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {L"&amp;amp; &&amp; &&#38;", L"&amp; && &&"},
      {L"&thetasymx; &Thetasym; &eacute &#x;&#;&# 1;&#-1;&#x-1;&",
       L"&thetasymx; &Thetasym; &eacute &#x;&#;&# 1;&#-1;&#x-1;&"},
      {L"&#xG1; &#1x; &#x1g;", L"&#xG1; &#1x; &#x1g;"},
      {L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DecodeCharacterReferences(c.text), c.decoded);
  }
}

}  // namespace
}  // namespace tolvane
