#include "library/platform/collation.h"

#include <windows.h>

namespace tolvane {
namespace {

int Compare(std::wstring_view a, std::wstring_view b, DWORD flags) {
  return CompareStringEx(LOCALE_NAME_USER_DEFAULT, flags, a.data(), static_cast<int>(a.size()), b.data(),
                         static_cast<int>(b.size()), nullptr, nullptr, 0);
}

}  // namespace

int CompareForDisplay(std::wstring_view a, std::wstring_view b) { return Compare(a, b, NORM_IGNORECASE) - CSTR_EQUAL; }

// As many characters of the text as the prefix has: a precomposed letter
// with an accent is one character, as its plain letter is.
bool StartsWithForDisplay(std::wstring_view text, std::wstring_view prefix) {
  if (prefix.size() > text.size()) return false;
  return Compare(text.substr(0, prefix.size()), prefix, NORM_IGNORECASE | NORM_IGNORENONSPACE) == CSTR_EQUAL;
}

}  // namespace tolvane
