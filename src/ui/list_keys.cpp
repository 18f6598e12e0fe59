#include "ui/list_keys.h"

#include "ui/tolvane_dlg.h"

namespace tolvane {
namespace {
constexpr LPARAM kRepeatBit = LPARAM{1} << 30;  // the key was already down
}  // namespace

void OnListKeyDown(CTolvaneDlg& dialog, WPARAM key, LPARAM keyData) {
  if ((keyData & kRepeatBit) != 0 || dialog.m_nCurSel < 0) return;
  if (key == VK_SPACE) dialog.ToggleModState(dialog.m_nCurSel);
  if (key == VK_DELETE) dialog.DeleteMod(dialog.m_nCurSel);
}

}  // namespace tolvane
