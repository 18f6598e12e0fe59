// Decoding in the one setting this backend is pinned to.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "library/readme_reader.h"
#include "support/readme_cases.h"

namespace tolvane {
namespace {

using namespace std::string_literals;
using testing::ExpectReads;
using testing::ReadReadme;

// The thread's ANSI code page, which the reader decodes with, follows the
// thread locale.
class PinnedThreadLocale {
 public:
  // Saves the thread's current locale, which the destructor restores, so later tests on this
  // thread keep their own code page.
  explicit PinnedThreadLocale(LANGID language) : previous_(GetThreadLocale()) {
    SetThreadLocale(MAKELCID(language, SORT_DEFAULT));
  }
  PinnedThreadLocale(const PinnedThreadLocale&) = delete;
  PinnedThreadLocale& operator=(const PinnedThreadLocale&) = delete;
  ~PinnedThreadLocale() { SetThreadLocale(previous_); }

 private:
  LCID previous_;
};

UINT ThreadAnsiCodePage() {
  UINT codePage = 0;
  // With LOCALE_RETURN_NUMBER the number is written into the buffer itself. The size is given in
  // wchar_t units, which is 2 here for a 4-byte UINT. If the call fails, codePage stays 0 and the
  // assertion below fails.
  GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                 reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(wchar_t));
  return codePage;
}

TEST(ReadmeReaderDecoding, Windows1252DecodesWhatIsNotUtf8ByteByByte) {
  const PinnedThreadLocale pin(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  // Stops the cases if the thread did not get the expected code page, rather than checking them
  // against the wrong decoding.
  ASSERT_EQ(ThreadAnsiCodePage(), 1252u);
  ExpectReads({
      {"UTF-8 text decoded as UTF-8", "<body><h1>Caf\xC3\xA9</h1><p>Cr\xC3\xA8me</p></body>", L"Caf\u00E9",
       L"Cr\u00E8me"},
      {"byte-order mark left out", "\xEF\xBB\xBF<title>Plain readme</title>", L"Plain readme", L""},
      {"no-break space is white space, 0x85 an ellipsis", "<body><h1>\xA0Name\xA0\x85</h1></body>",
       L"Name \u2026", L""},
      {"UTF-8 ideographic space decoded and trimmed", "<body><h1>\xE3\x80\x80Name</h1></body>", L"Name", L""},
      {"one invalid byte: the valid sequences go to the code page too",
       "<body><h1>Caf\xC3\xA9 \xE9</h1></body>", L"Caf\u00C3\u00A9 \u00E9", L""},
      {"UTF-8 cut off at the end", "<body><h1>\xC5\xA0koda \xC3", L"\u00C5 koda \u00C3", L""},
  });
}

TEST(ReadmeReaderDecoding, ThreadCodePageDecidesAndSpaceClassTrims) {
  const PinnedThreadLocale pin(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN));
  ASSERT_EQ(ThreadAnsiCodePage(), 932u);
  ExpectReads({
      {"ideographic space trimmed", "<body><h1>\x81\x40\x82\xA0\x81\x40</h1></body>", L"\u3042", L""},
      {"valid UTF-8 read as UTF-8, not as the code page", "<body><h1>\xE3\x81\x82</h1></body>", L"\u3042",
       L""},
  });
  // The text ends with one lead byte of a two-byte character, cut off at the end of the file.
  const ModReadmeInfo cut = ReadReadme("<body><h1>\x82\xA0\x82"s);
  EXPECT_EQ(cut.name.substr(0, 1), L"\u3042") << "a lone lead byte at the end still decodes what precedes it";
  // The cut byte still leaves something after the decoded character, rather than being dropped
  // silently.
  EXPECT_GT(cut.name.size(), 1u);
}

}  // namespace
}  // namespace tolvane
