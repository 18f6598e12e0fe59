#pragma once

// Text that a menu item or a button shows as it stands: each "&" doubled,
// since a single one underlines the next letter as an access key.

#include <string>
#include <string_view>

namespace tolvane::win32 {

inline std::wstring LiteralText(std::wstring_view text) {
  std::wstring literal;
  literal.reserve(text.size());
  for (const wchar_t c : text) {
    if (c == L'&') literal.push_back(L'&');
    literal.push_back(c);
  }
  return literal;
}

}  // namespace tolvane::win32
