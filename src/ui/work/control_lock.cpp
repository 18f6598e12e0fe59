/*
 * Disables the dialog's mod controls during long work and enables them again; Lock and Unlock each
 * do nothing when repeated. Lock saves whether the list was enabled and which child of the dialog
 * had the focus, then disables; Unlock enables and returns the focus, which a disabled control
 * lost.
 */
#include "ui/work/control_lock.h"

#include <initializer_list>

#include "res/resource.h"

namespace tolvane {

void ControlLock::Lock() {
  if (locked_) return;
  // Read before EnableControls(false), after which the list would always read as disabled.
  listWasEnabled_ = IsWindowEnabled(GetDlgItem(dialog_, IDC_MOD_LIST)) != FALSE;
  const HWND focus = GetFocus();
  focusBefore_ = focus != nullptr && IsChild(dialog_, focus) ? focus : nullptr;
  EnableControls(false);
  locked_ = true;
}

void ControlLock::Unlock() {
  if (!locked_) return;
  EnableControls(true);
  locked_ = false;
  RestoreFocus();
}

// Through the dialog, so that its default button follows as for the tab key.
void ControlLock::RestoreFocus() {
  const HWND focus = focusBefore_;
  focusBefore_ = nullptr;
  if (focus == nullptr || !IsWindow(focus) || !IsWindowEnabled(focus) || !IsWindowVisible(focus)) return;
  if (GetActiveWindow() == dialog_) SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
}

void ControlLock::EnableControls(bool enable) const {
  for (int id : {IDC_INSTALL_MOD, IDC_GET_MODS, IDC_OPEN_GAME_FOLDER, IDC_MOD_SETS, IDC_MOD_SUPPORT,
                 IDC_FILTER, IDC_SHOW}) {
    EnableWindow(GetDlgItem(dialog_, id), enable);
  }
  EnableWindow(GetDlgItem(dialog_, IDC_MOD_LIST), enable && listWasEnabled_);
}

}  // namespace tolvane
