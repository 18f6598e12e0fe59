#pragma once

// Keys that act anywhere in the dialog (Ctrl+F) or that a control of it
// takes in its own way (Escape and Down in the filter), seen before the
// dialog manager or the control with the focus: the dialog has no
// accelerator table. A key the handler takes goes no further. The menu key
// opens the focused control's context menu, as on Windows, under Wine too.

#include <windows.h>

#include <functional>

#include "ui/win32/queue_watch.h"

namespace tolvane {

class DialogShortcuts {
 public:
  // True when the key was taken.
  using Handler = std::function<bool(const MSG& keyDown)>;

  DialogShortcuts() = default;
  DialogShortcuts(const DialogShortcuts&) = delete;
  DialogShortcuts& operator=(const DialogShortcuts&) = delete;

  // Watches the thread's messages for keys pressed in `dialog` while it is
  // the active window.
  void Attach(HWND dialog, win32::QueueWatch& watch, Handler handler);

 private:
  void Watch(MSG& message) const;
  static bool IsMenuKeyRelease(const MSG& message);
  bool IsForDialog(const MSG& message) const;
  bool Take(const MSG& message) const;

  HWND dialog_ = nullptr;
  Handler handler_;
};

// Whether the Ctrl key, alone of the modifiers, is held with the key now
// being handled.
bool WithCtrlAlone();
// Whether Ctrl and Shift, and not Alt, are held.
bool WithCtrlShift();

}  // namespace tolvane
