#include "library/platform/system_error.h"

#include <cstring>

#include "library/unicode.h"

namespace tolvane {

// strerror's text is in the locale's language and character set; the tests
// and the program run under a UTF-8 locale, and any other byte shows as U+FFFD.
std::wstring SystemErrorText(unsigned long code) {
  const char* text = std::strerror(static_cast<int>(code));
  if (text == nullptr || *text == '\0') return L"Error " + std::to_wstring(code) + L".";
  return Utf8ToWideReplacing(text);
}

}  // namespace tolvane
