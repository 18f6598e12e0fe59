#include "ui/dialog/dialog_shortcuts.h"

#include "ui/win32/failure_boundary.h"

namespace tolvane {
namespace {

DialogShortcuts* g_shortcuts = nullptr;

bool Held(int key) { return GetKeyState(key) < 0; }

}  // namespace

bool WithCtrlAlone() { return Held(VK_CONTROL) && !Held(VK_SHIFT) && !Held(VK_MENU); }

bool WithCtrlShift() { return Held(VK_CONTROL) && Held(VK_SHIFT) && !Held(VK_MENU); }

DialogShortcuts::~DialogShortcuts() {
  if (g_shortcuts == this) g_shortcuts = nullptr;
}

void DialogShortcuts::Attach(HWND dialog, Handler handler) {
  dialog_ = dialog;
  handler_ = std::move(handler);
  g_shortcuts = this;
  hook_.reset(SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId()));
}

bool DialogShortcuts::IsForDialog(const MSG& message) const {
  if (message.message != WM_KEYDOWN && !IsMenuKeyRelease(message)) return false;
  if (message.hwnd != dialog_ && !IsChild(dialog_, message.hwnd)) return false;
  return GetActiveWindow() == dialog_ && IsWindowEnabled(dialog_);
}

bool DialogShortcuts::IsMenuKeyRelease(const MSG& message) {
  return message.message == WM_KEYUP && message.wParam == VK_APPS;
}

// Windows turns the menu key's release into WM_CONTEXTMENU for the window
// with the focus; Wine does not: the dialog does it on both, and takes the
// key so that Windows does not do it a second time.
bool DialogShortcuts::Take(const MSG& message) const {
  if (!IsMenuKeyRelease(message)) return handler_(message);
  SendMessageW(message.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(message.hwnd), -1);
  return true;
}

// A key taken becomes WM_NULL, which nobody acts on. A hook is a boundary
// of its own: nothing may unwind through the system's code.
LRESULT CALLBACK DialogShortcuts::Hook(int code, WPARAM wParam, LPARAM lParam) {
  auto* message = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && g_shortcuts != nullptr && g_shortcuts->IsForDialog(*message)) {
    const bool taken = win32::GuardedCall(L"the dialog's keys", L"what it was doing", false,
                                          [&] { return g_shortcuts->Take(*message); });
    if (taken) message->message = WM_NULL;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace tolvane
