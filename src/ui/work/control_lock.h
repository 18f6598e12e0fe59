#pragma once

// The dialog's controls that act on mods, off while long work runs: the
// list, the buttons and the mod-support switch; F5 and every other way in
// ask Locked(). The one place that decides which controls those are. The
// window itself stays enabled, so that Cancel, Escape and the caption's
// buttons still work.

#include <windows.h>

namespace tolvane {

class ControlLock {
 public:
  void Attach(HWND dialog) { dialog_ = dialog; }

  // The list keeps the state the mod-support switch gave it: it is enabled
  // again only when it was before. The keyboard focus goes back to the
  // control that had it (a disabled control loses it).
  void Lock();
  void Unlock();
  bool Locked() const { return locked_; }

 private:
  void EnableControls(bool enable) const;
  void RestoreFocus();

  HWND dialog_ = nullptr;
  bool locked_ = false;
  bool listWasEnabled_ = true;
  HWND focusBefore_ = nullptr;
};

}  // namespace tolvane
