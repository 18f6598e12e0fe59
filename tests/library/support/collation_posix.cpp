/*
 * Orders strings as a sorted list box would: case-folded first, then by the current locale.
 */
#include <cwchar>

#include "library/unicode.h"
#include "support/fake_dialog.h"

namespace tolvane::testing {

int CompareAsSortedListBox(const std::wstring& a, const std::wstring& b) {
  return std::wcscoll(FoldCase(a).c_str(), FoldCase(b).c_str());
}

}  // namespace tolvane::testing
