/*
 * Reads and writes the clipboard's Unicode text. Each call opens the clipboard through
 * OpenClipboardSession and closes it on return. LockedGlobal pairs GlobalLock with GlobalUnlock
 * for the text block. Writing fills the block before the clipboard is opened, so the clipboard is
 * held only for emptying it and handing over the block.
 */
#include "ui/win32/clipboard.h"

#include <cstring>

#include "ui/win32/handles.h"

namespace tolvane::win32 {
namespace {

constexpr int kOpenAttempts = 5;
constexpr DWORD kPauseBetweenAttempts = 20;  // ms

// A global block's memory, locked while the object lives.
class LockedGlobal {
 public:
  explicit LockedGlobal(HGLOBAL block)
      : block_(block), data_(block != nullptr ? GlobalLock(block) : nullptr) {}
  LockedGlobal(const LockedGlobal&) = delete;
  LockedGlobal& operator=(const LockedGlobal&) = delete;
  ~LockedGlobal() {
    if (data_ != nullptr) GlobalUnlock(block_);
  }
  void* Data() const { return data_; }

 private:
  HGLOBAL block_;
  void* data_;
};

}  // namespace

OpenClipboardSession::OpenClipboardSession(HWND owner) {
  // At most five tries with 20 ms between them, which is about 80 ms of waiting before giving up.
  for (int attempt = 0; attempt < kOpenAttempts && !open_; ++attempt) {
    if (attempt > 0) Sleep(kPauseBetweenAttempts);
    open_ = OpenClipboard(owner) != FALSE;
  }
}

OpenClipboardSession::~OpenClipboardSession() {
  if (open_) CloseClipboard();
}

// The block may lack its NUL: the text is read no further than its size.
std::optional<std::wstring> ReadClipboardText(HWND owner) {
  const OpenClipboardSession clipboard(owner);
  if (!clipboard.IsOpen()) return std::nullopt;
  const HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (block == nullptr) return std::nullopt;
  const LockedGlobal locked(block);
  if (locked.Data() == nullptr) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(locked.Data());
  // GlobalSize can exceed the text, so when a NUL is present it ends the scan first.
  const std::size_t most = GlobalSize(block) / sizeof(wchar_t);
  std::size_t length = 0;
  while (length < most && text[length] != L'\0') ++length;
  return std::wstring(text, length);
}

// The clipboard owns the block once SetClipboardData took it.
bool WriteClipboardText(HWND owner, const std::wstring& text) {
  // One extra character for the terminating NUL, which is copied along from c_str.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  GlobalMemory block(GlobalAlloc(GMEM_MOVEABLE, bytes));
  if (!block) return false;
  {
    const LockedGlobal locked(block.get());
    if (locked.Data() == nullptr) return false;
    std::memcpy(locked.Data(), text.c_str(), bytes);
  }
  const OpenClipboardSession clipboard(owner);
  // EmptyClipboard must come before SetClipboardData, and it makes the opening window the
  // clipboard's owner.
  if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
  if (SetClipboardData(CF_UNICODETEXT, block.get()) == nullptr) return false;
  // From here the clipboard owns the block, and releasing the handle keeps GlobalMemory from
  // freeing it. On any earlier return the block is freed.
  static_cast<void>(block.release());
  return true;
}

}  // namespace tolvane::win32
