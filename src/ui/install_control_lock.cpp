/*
 * Disables the install-related controls during an install and restores them afterwards. Lock
 * records whether the mod list was enabled, so Unlock leaves a list that was off still disabled.
 * Repeated calls of either change nothing.
 */
#include "ui/install_control_lock.h"

#include <initializer_list>

#include "res/resource.h"

namespace tolvane {

void InstallControlLock::Lock() {
  if (locked_) return;
  // Read before the controls are disabled; read afterwards, it would always be false.
  listWasEnabled_ = IsWindowEnabled(GetDlgItem(dialog_, IDC_MOD_LIST)) != FALSE;
  EnableControls(false);
  locked_ = true;
}

void InstallControlLock::Unlock() {
  if (!locked_) return;
  EnableControls(true);
  locked_ = false;
}

void InstallControlLock::EnableControls(bool enable) const {
  for (int id : {IDC_INSTALL_MOD, IDC_GET_MODS, IDC_OPEN_GAME_FOLDER, IDC_MOD_SUPPORT}) {
    EnableWindow(GetDlgItem(dialog_, id), enable);
  }
  EnableWindow(GetDlgItem(dialog_, IDC_MOD_LIST), enable && listWasEnabled_);
}

}  // namespace tolvane
