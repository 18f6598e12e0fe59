#include "ui/dialog/dialog_shortcuts.h"

#include "ui/win32/failure_boundary.h"

namespace tolvane {
namespace {

bool Held(int key) { return GetKeyState(key) < 0; }

}  // namespace

bool WithCtrlAlone() { return Held(VK_CONTROL) && !Held(VK_SHIFT) && !Held(VK_MENU); }

bool WithCtrlShift() { return Held(VK_CONTROL) && Held(VK_SHIFT) && !Held(VK_MENU); }

void DialogShortcuts::Attach(HWND dialog, win32::QueueWatch& watch, Handler handler) {
  dialog_ = dialog;
  handler_ = std::move(handler);
  watch.Add([this](MSG& message) { Watch(message); });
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

// A key taken becomes WM_NULL, which nobody acts on. The watch is called
// from a hook, a boundary of its own: nothing may unwind through the
// system's code.
void DialogShortcuts::Watch(MSG& message) const {
  if (!IsForDialog(message)) return;
  const bool taken =
      win32::GuardedCall(L"the dialog's keys", L"what it was doing", false, [&] { return Take(message); });
  if (taken) message.message = WM_NULL;
}

}  // namespace tolvane
