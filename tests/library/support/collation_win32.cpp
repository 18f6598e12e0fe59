/*
 * Orders strings as a sorted list box would, ignoring case in the user's locale.
 */
#include <windows.h>

#include "support/fake_dialog.h"

namespace tolvane::testing {

int CompareAsSortedListBox(const std::wstring& a, const std::wstring& b) {
  // CompareStringW returns 1, 2 or 3 for less, equal or greater, so subtracting CSTR_EQUAL gives
  // the usual sign.
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                        b.c_str(), static_cast<int>(b.size())) -
         CSTR_EQUAL;
}

}  // namespace tolvane::testing
