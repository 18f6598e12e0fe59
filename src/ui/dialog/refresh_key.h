#pragma once

// F5 where the window hot key is refused (Wine has none; on Windows another
// window may hold F5): an F5 press that the dialog's thread takes from its
// queue while the dialog is active becomes the hot key's own message.

#include <windows.h>

#include "ui/win32/queue_watch.h"

namespace tolvane {

class RefreshKey {
 public:
  RefreshKey() = default;
  RefreshKey(const RefreshKey&) = delete;
  RefreshKey& operator=(const RefreshKey&) = delete;

  // Watches the thread's messages for F5 pressed in `dialog`.
  void Attach(HWND dialog, win32::QueueWatch& watch);
  // Whether the dialog holds F5 as its hot key; while it does, F5 is the
  // system's to deliver.
  void SetHotKeyHeld(bool held) { hotKeyHeld_ = held; }

 private:
  void Watch(MSG& message) const;
  bool IsRefreshPress(const MSG& message) const;

  HWND dialog_ = nullptr;
  bool hotKeyHeld_ = false;
};

}  // namespace tolvane
