#include "library/platform/collation.h"

#include <cwchar>
#include <string>

#include "library/unicode.h"

namespace tolvane {

// The C library compares in the locale's collation; case is folded first,
// with the same simple mapping the file system's names use.
int CompareForDisplay(std::wstring_view a, std::wstring_view b) {
  return std::wcscoll(FoldCase(a).c_str(), FoldCase(b).c_str());
}

bool StartsWithForDisplay(std::wstring_view text, std::wstring_view prefix) {
  if (prefix.size() > text.size()) return false;
  return FoldCase(text.substr(0, prefix.size())) == FoldCase(prefix);
}

}  // namespace tolvane
