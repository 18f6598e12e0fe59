// Decoding in the one setting this backend is pinned to.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "library/readme_reader.h"
#include "support/readme_cases.h"

namespace tolvane {
namespace {

using namespace std::string_literals;
using testing::ExpectReads;
using testing::ReadReadme;

// The locale of the whole process, for one test.
class PinnedLocale {
 public:
  explicit PinnedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
    pinned_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  PinnedLocale(const PinnedLocale&) = delete;
  PinnedLocale& operator=(const PinnedLocale&) = delete;
  ~PinnedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }

  bool pinned() const { return pinned_; }

 private:
  std::string previous_;
  bool pinned_ = false;
};

// In the C locale every byte above 0x7F is invalid: what decodes there came
// as UTF-8, and what shows as U+FFFD went to the locale whole.
TEST(ReadmeReaderDecoding, AsciiLocaleGetsOnlyWhatIsNotUtf8) {
  const PinnedLocale pin("C");
  ASSERT_TRUE(pin.pinned());
  ExpectReads({
      {"UTF-8 without a mark", "<body><h1>\xC5\xA0koda \xC3\x98resund</h1></body>",
       L"\u0160koda \u00D8resund", L""},
      {"UTF-8 with a mark", "\xEF\xBB\xBF<body><h1>Caf\xC3\xA9</h1></body>", L"Caf\u00E9", L""},
      {"one invalid byte: the valid sequences go to the locale too", "<body><h1>Caf\xC3\xA9 \xE9</h1></body>",
       L"Caf\uFFFD\uFFFD \uFFFD", L""},
      {"UTF-8 cut off at the end", "<body><h1>Caf\xC3\xA9 \xC3", L"Caf\uFFFD\uFFFD \uFFFD", L""},
  });
}

TEST(ReadmeReaderDecoding, Utf8LocaleDecodesAndTrims) {
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  ExpectReads({
      {"UTF-8 text", "<body><h1>Caf\xC3\xA9</h1><p>Cr\xC3\xA8me</p></body>", L"Caf\u00E9", L"Cr\u00E8me"},
      {"byte-order mark left out", "\xEF\xBB\xBF<title>Plain readme</title>", L"Plain readme", L""},
      {"U+0085 and U+00A0 trimmed", "<body><h1>\xC2\x85\xC2\xA0Name\xC2\xA0</h1></body>", L"Name", L""},
      {"ideographic space trimmed, zero-width space kept",
       "<body><h1>\xE3\x80\x80\xE2\x80\x8BName\xE3\x80\x80</h1></body>", L"\u200BName", L""},
      {"invalid byte replaced, the rest decoded", "<body><h1>Caf\xE9 au lait</h1></body>",
       L"Caf\uFFFD au lait", L""},
      {"sequence cut off at the end", "<body><h1>Name\xE3\x80", L"Name\uFFFD\uFFFD", L""},
  });
}

}  // namespace
}  // namespace tolvane
