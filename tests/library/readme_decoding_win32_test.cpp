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
  GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                 reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(wchar_t));
  return codePage;
}

TEST(ReadmeReaderDecoding, Windows1252DecodesByteByByte) {
  const PinnedThreadLocale pin(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  ASSERT_EQ(ThreadAnsiCodePage(), 1252u);
  ExpectReads({
      {"UTF-8 text", "<body><h1>Caf\xC3\xA9</h1><p>Cr\xC3\xA8me</p></body>", L"Caf\u00C3\u00A9",
       L"Cr\u00C3\u00A8me"},
      {"byte-order mark in front of the name", "\xEF\xBB\xBFPlain readme", L"\u00EF\u00BB\u00BFPlain readme",
       L"\u00EF\u00BB\u00BFPlain readme"},
      {"no-break space trimmed, 0x85 is an ellipsis", "<body><h1>\xA0Name\xA0\x85</h1></body>",
       L"Name\u00A0\u2026", L""},
      {"UTF-8 ideographic space stays as three characters", "<body><h1>\xE3\x80\x80Name</h1></body>",
       L"\u00E3\u20AC\u20ACName", L""},
  });
}

TEST(ReadmeReaderDecoding, ThreadCodePageDecidesAndSpaceClassTrims) {
  const PinnedThreadLocale pin(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN));
  ASSERT_EQ(ThreadAnsiCodePage(), 932u);
  ExpectReads({
      {"ideographic space trimmed", "<body><h1>\x81\x40\x82\xA0\x81\x40</h1></body>", L"\u3042", L""},
  });
  const ModReadmeInfo cut = ReadReadme("<body><h1>\x82\xA0\x82"s);
  EXPECT_EQ(cut.name.substr(0, 1), L"\u3042") << "a lone lead byte at the end still decodes what precedes it";
  EXPECT_GT(cut.name.size(), 1u);
}

}  // namespace
}  // namespace tolvane
