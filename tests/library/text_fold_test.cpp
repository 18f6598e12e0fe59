#include "library/platform/text_fold.h"

#include <gtest/gtest.h>

#include <string>

#include "library/unicode.h"
#include "support/backend.h"

namespace tolvane {
namespace {

using testing::PosixBackend;

// One table for both backends: Windows folds accents away as well, POSIX
// only the case.
TEST(FoldForMatching, FoldsCaseEverywhereAndAccentsOnWindows) {
  const struct {
    const char* what;
    const wchar_t* text;
    const wchar_t* onWindows;
    const wchar_t* onPosix;
  } cases[] = {
      {"nothing", L"", L"", L""},
      {"ASCII", L"Big MAPS v2.1", L"big maps v2.1", L"big maps v2.1"},
      {"precomposed accents", L"Caf\u00E9 M\u00DCNSTER", L"cafe munster", L"caf\u00E9 m\u00FCnster"},
      {"combining marks", L"Cafe\u0301 Mu\u0308nster", L"cafe munster", L"cafe\u0301 mu\u0308nster"},
      {"a dotted capital I, which the simple mapping keeps", L"\u0130stanbul", L"istanbul", L"\u0130stanbul"},
      {"a letter with no decomposition is kept", L"\u00D8resund", L"\u00F8resund", L"\u00F8resund"},
      {"a mark alone folds to nothing on Windows", L"\u0301", L"", L"\u0301"},
      {"Greek and Cyrillic", L"\u039F\u0394\u03A5 \u041A\u0418\u0415\u0412",
       L"\u03BF\u03B4\u03C5 \u043A\u0438\u0435\u0432", L"\u03BF\u03B4\u03C5 \u043A\u0438\u0435\u0432"},
      {"accented Greek", L"\u0386\u03B8\u03B7\u03BD\u03B1", L"\u03B1\u03B8\u03B7\u03BD\u03B1",
       L"\u03AC\u03B8\u03B7\u03BD\u03B1"},
      {"beyond the Basic Multilingual Plane", L"Rocket \U0001F680 X", L"rocket \U0001F680 x",
       L"rocket \U0001F680 x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FoldForMatching(c.text), PosixBackend() ? c.onPosix : c.onWindows);
  }
}

// The search index folds ASCII itself, as every platform does.
TEST(FoldForMatching, FoldsAsciiToItsLowerCase) {
  std::wstring ascii;
  for (wchar_t c = 1; c < 0x80; ++c) ascii.push_back(c);
  std::wstring lower = ascii;
  for (wchar_t& c : lower) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  EXPECT_EQ(FoldForMatching(ascii), lower);
  EXPECT_EQ(FoldForMatching(ascii + L"\u00E9"), lower + (PosixBackend() ? L"\u00E9" : L"e"))
      << "beside others";
}

// Windows refuses to decompose invalid UTF-16; the rest of such a text
// folds all the same. (On POSIX a wide character is a whole code point.)
TEST(FoldForMatching, FoldsTheRestOfATextWithAnUnpairedSurrogate) {
  if (PosixBackend()) GTEST_SKIP() << "wchar_t holds UTF-32";
  std::wstring text = L"Caf\u00E9 ";
  text.push_back(static_cast<wchar_t>(0xD800));
  text += L" MAPS";
  const std::wstring folded = FoldForMatching(text);
  EXPECT_EQ(folded.substr(0, 5), L"cafe ");
  EXPECT_EQ(folded.substr(folded.size() - 5), L" maps");
  EXPECT_EQ(FoldForMatching(text), folded) << "the same text folds the same way";
}

}  // namespace
}  // namespace tolvane
