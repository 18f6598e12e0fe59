#include "library/platform/ansi_text.h"

#include <windows.h>

namespace tolvane {

// Flags 0: an invalid sequence becomes the code page's default character
// instead of failing the conversion.
std::wstring DecodeAnsi(const std::string& bytes) {
  const int units = MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.c_str(), -1, nullptr, 0);
  if (units <= 1) return {};
  std::wstring text(static_cast<std::size_t>(units), L'\0');
  if (MultiByteToWideChar(CP_THREAD_ACP, 0, bytes.c_str(), -1, text.data(), units) != units) return {};
  text.resize(static_cast<std::size_t>(units) - 1);  // the terminator
  return text;
}

bool IsSystemSpace(wchar_t c) {
  WORD type = 0;
  return GetStringTypeW(CT_CTYPE1, &c, 1, &type) != FALSE && (type & C1_SPACE) != 0;
}

}  // namespace tolvane
