#include "library/platform/ini_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tolvane {
namespace {

// `text` as a little-endian UTF-16 file with its byte-order mark.
std::string Utf16(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  return bytes;
}

// The exact bytes of edits the file-level tests do not reach: other code
// points than ASCII (in names too, where wchar_t is UTF-16 on Windows and
// UTF-32 elsewhere), mixed line breaks and odd-sized files.
TEST(IniText, SetChangesExactlyTheseBytes) {
  struct Case {
    const char* name;
    std::string before;
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
    std::string after;
  };
  const Case cases[] = {
      {"new lines take the first line's break", "[A]\nX=1\r\n[S]\r\nY=2\r\n", L"S", L"K", L"1",
       "[A]\nX=1\r\n[S]\r\nY=2\r\nK=1\n"},
      {"tab and Ctrl-Z around the value go with the changed line", "[S]\r\nK=\t0\x1A\r\n", L"S", L"K", L"1",
       "[S]\r\nK=1\r\n"},
      {"tab and Ctrl-Z around the same value kept", "[S]\r\nK=\t1\x1A\r\n", L"S", L"K", L"1",
       "[S]\r\nK=\t1\x1A\r\n"},
      {"a bare name gets its value", "[S]\n k  \n", L"S", L"K", L"1", "[S]\nk=1\n"},
      {"blank lines and spacing of other lines kept", "[S]\n\n  A = 1 \n\n\nK = 0\n\n[T]\n", L"S", L"K", L"1",
       "[S]\n\n  A = 1 \n\n\nK=1\n\n[T]\n"},
      {"new names and value in UTF-8", "", L"\u00C4pfel", L"Gr\u00FC\u00DFe", L"\U0001F600",
       u8"[\u00C4pfel]\r\nGr\u00FC\u00DFe=\U0001F600\r\n"},
      {"astral name matched in UTF-8", u8"[\U0001F600]\nK=0\n", L"\U0001F600", L"K", L"1",
       u8"[\U0001F600]\nK=1\n"},
      {"new value as a surrogate pair in UTF-16", Utf16(u""), L"S", L"K", L"\U0001F600",
       Utf16(u"[S]\r\nK=\U0001F600\r\n")},
      {"astral name matched in UTF-16", Utf16(u"[\U0001F600]\r\nK=0\r\n"), L"\U0001F600", L"K", L"1",
       Utf16(u"[\U0001F600]\r\nK=1\r\n")},
      {"key spelled in another case in UTF-16", Utf16(u"[s]\r\n \u00C5k = 0\r\n"), L"S", L"\u00E5K", L"1",
       Utf16(u"[s]\r\n\u00C5k=1\r\n")},
      {"lone surrogate in a UTF-16 name kept", Utf16(u"[\xD800]\r\nK=0\r\n[S]\r\nK=0"), L"S", L"K", L"1",
       Utf16(u"[\xD800]\r\nK=0\r\n[S]\r\nK=1")},
      {"odd last byte of UTF-16 kept", Utf16(u"[S]\r\nK=0\r\n") + "\n", L"S", L"K", L"1",
       Utf16(u"[S]\r\nK=1\r\n") + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniText text(c.before);
    text.Set(c.section, c.key, c.value);
    EXPECT_EQ(text.Bytes(), c.after);
  }
}

// Value hands back the file's own code units: bytes of an 8-bit file are
// not decoded.
TEST(IniText, ValueIsTheTextAfterTheEqualsSign) {
  struct Case {
    const char* name;
    std::string file;
    std::optional<std::u16string> expected;
  };
  const Case cases[] = {
      {"spaces around taken off", "[S]\nK =  a b \n", u"a b"},
      {"matching quotes taken off", "[S]\nK=\"a b\"\n", u"a b"},
      {"quotes that do not match kept", "[S]\nK='a\"\n", u"'a\""},
      {"empty", "[S]\nK=\n", u""},
      {"bare name has none", "[S]\nK\n", std::nullopt},
      {"8-bit file gives bytes", "[S]\nK=\xC3\x85\n", u"\u00C3\u0085"},
      {"UTF-16 file gives units", Utf16(u"[S]\r\nK=\u00C5\U0001F600\r\n"), u"\u00C5\U0001F600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IniText(c.file).Value(L"S", L"K"), c.expected);
  }
}

}  // namespace
}  // namespace tolvane
