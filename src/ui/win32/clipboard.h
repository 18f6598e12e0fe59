#pragma once

// The clipboard's text, read and written as CF_UNICODETEXT while it is open
// for one call: no other program can be kept from it longer.

#include <windows.h>

#include <optional>
#include <string>

namespace tolvane::win32 {

// The clipboard open for this thread, owned by `owner`, closed with the
// object. Another program may hold it for a moment: opening is tried a few
// times before it gives up.
class OpenClipboardSession {
 public:
  explicit OpenClipboardSession(HWND owner);
  OpenClipboardSession(const OpenClipboardSession&) = delete;
  OpenClipboardSession& operator=(const OpenClipboardSession&) = delete;
  ~OpenClipboardSession();
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

// The clipboard's text up to its first NUL; nullopt when the clipboard could
// not be opened or holds no text.
std::optional<std::wstring> ReadClipboardText(HWND owner);

// Whether the clipboard could be opened and now holds `text` alone.
bool WriteClipboardText(HWND owner, const std::wstring& text);

}  // namespace tolvane::win32
