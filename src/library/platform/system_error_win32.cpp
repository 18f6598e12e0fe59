/*
 * Asks FormatMessageW for the system's message, letting it allocate the buffer that LocalText
 * frees with LocalFree, then trims the trailing line break.
 */
#include "library/platform/system_error.h"

#include <windows.h>

#include "library/platform/win32_handles.h"

namespace tolvane {
namespace {

using LocalText = UniqueHandle<win32::NullInvalidTraits<wchar_t*, &LocalFree>>;  // FormatMessageW's buffer

}  // namespace

std::wstring SystemErrorText(unsigned long code) {
  wchar_t* buffer = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  const LocalText owned(buffer);
  // On failure the length is 0, so a null buffer gives an empty text and the "Error N." fallback.
  std::wstring text(buffer != nullptr ? buffer : L"", length);
  // Trailing spaces go too, so a message of only whitespace also falls back.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
    text.pop_back();
  return text.empty() ? L"Error " + std::to_wstring(code) + L"." : text;
}

}  // namespace tolvane
