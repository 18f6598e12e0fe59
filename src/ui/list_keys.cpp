/*
 * Space and Delete on the mod list switch or delete the current row's mod, except on auto-repeat
 * or when no row is current.
 */
#include "ui/list_keys.h"

#include "ui/key_data.h"
#include "ui/tolvane_dlg.h"

namespace tolvane {

void OnListKeyDown(CTolvaneDlg& dialog, WPARAM key, LPARAM keyData) {
  if (IsAutoRepeat(keyData) || dialog.m_nCurSel < 0) return;
  if (key == VK_SPACE) dialog.ToggleModState(dialog.m_nCurSel);
  if (key == VK_DELETE) dialog.DeleteMod(dialog.m_nCurSel);
}

}  // namespace tolvane
