// Decoding in the one setting this backend is pinned to.

#include <gtest/gtest.h>

#include <clocale>

#include "library/readme_reader.h"
#include "support/readme_cases.h"

namespace tolvane {
namespace {

using namespace std::string_literals;
using testing::ExpectReads;
using testing::ReadReadme;

TEST(ReadmeReaderDecoding, Utf8LocaleDecodesAndTrims) {
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  ExpectReads({
      {"UTF-8 text", "<body><h1>Caf\xC3\xA9</h1><p>Cr\xC3\xA8me</p></body>", L"Caf\u00E9", L"Cr\u00E8me"},
      {"byte-order mark in front of the name", "\xEF\xBB\xBFPlain readme", L"\uFEFFPlain readme",
       L"\uFEFFPlain readme"},
      {"U+0085 and U+00A0 trimmed", "<body><h1>\xC2\x85\xC2\xA0Name\xC2\xA0</h1></body>", L"Name", L""},
      {"ideographic space trimmed, zero-width space kept",
       "<body><h1>\xE3\x80\x80\xE2\x80\x8BName\xE3\x80\x80</h1></body>", L"\u200BName", L""},
      {"invalid byte replaced, the rest decoded", "<body><h1>Caf\xE9 au lait</h1></body>",
       L"Caf\uFFFD au lait", L""},
      {"sequence cut off at the end (no paragraph: the body is the description)", "<body><h1>Name\xE3\x80",
       L"Name\uFFFD\uFFFD", L"Name\uFFFD\uFFFD"},
  });
}

}  // namespace
}  // namespace tolvane
