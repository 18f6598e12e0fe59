#include "ui/dialog/refresh_key.h"

#include "ui/win32/key_data.h"

namespace tolvane {
namespace {

RefreshKey* g_refreshKey = nullptr;

}  // namespace

RefreshKey::~RefreshKey() {
  if (g_refreshKey == this) g_refreshKey = nullptr;
}

void RefreshKey::Attach(HWND dialog) {
  dialog_ = dialog;
  g_refreshKey = this;
  hook_.reset(SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId()));
}

bool RefreshKey::IsRefreshPress(const MSG& message) const {
  if (hotKeyHeld_ || message.message != WM_KEYDOWN || message.wParam != VK_F5) return false;
  if (IsAutoRepeat(message.lParam)) return false;
  if (message.hwnd != dialog_ && !IsChild(dialog_, message.hwnd)) return false;
  return GetActiveWindow() == dialog_ && IsWindowEnabled(dialog_);
}

// The press is delivered as WM_SYSCOMMAND with SC_HOTKEY, so that it takes
// the hot key's path: a refresh only while the dialog is enabled.
LRESULT CALLBACK RefreshKey::Hook(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && g_refreshKey != nullptr && g_refreshKey->IsRefreshPress(*message)) {
    *message = MSG{g_refreshKey->dialog_, WM_SYSCOMMAND, SC_HOTKEY, reinterpret_cast<LPARAM>(g_refreshKey->dialog_),
                   message->time, message->pt};
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace tolvane
