#include "ui/dialog/refresh_key.h"

#include "ui/win32/key_data.h"

namespace tolvane {

void RefreshKey::Attach(HWND dialog, win32::QueueWatch& watch) {
  dialog_ = dialog;
  watch.Add([this](MSG& message) { Watch(message); });
}

bool RefreshKey::IsRefreshPress(const MSG& message) const {
  if (hotKeyHeld_ || message.message != WM_KEYDOWN || message.wParam != VK_F5) return false;
  if (IsAutoRepeat(message.lParam)) return false;
  if (message.hwnd != dialog_ && !IsChild(dialog_, message.hwnd)) return false;
  return GetActiveWindow() == dialog_ && IsWindowEnabled(dialog_);
}

// The press is delivered as WM_SYSCOMMAND with SC_HOTKEY, so that it takes
// the hot key's path: a refresh only while the dialog is enabled.
void RefreshKey::Watch(MSG& message) const {
  if (!IsRefreshPress(message)) return;
  message = MSG{dialog_, WM_SYSCOMMAND, SC_HOTKEY, reinterpret_cast<LPARAM>(dialog_), message.time, message.pt};
}

}  // namespace tolvane
