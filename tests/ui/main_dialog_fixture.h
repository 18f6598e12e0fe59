#pragma once

// The real main dialog on a test's own game folder, and readers of what it
// shows.

#include <windows.h>

#include <string>
#include <vector>

#include "dialog_harness.h"
#include "res/resource.h"
#include "support/game_fixture.h"
#include "support/test_recycle_bin.h"
#include "ui/dialog/tolvane_dlg.h"

namespace tolvane::testing {

inline std::wstring Text(HWND list, int row) {
  std::wstring text(SendMessageW(list, LB_GETTEXTLEN, row, 0) + 1, L'\0');
  text.resize(SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data())));
  return text;
}

// "name" for an inactive row, "name*" for an active one, read off the list.
inline std::vector<std::wstring> Rows(HWND list) {
  std::vector<std::wstring> rows;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int row = 0; row < count; ++row) {
    rows.push_back(Text(list, row) + (SendMessageW(list, LB_GETITEMDATA, row, 0) == 1 ? L"*" : L""));
  }
  return rows;
}

inline void Click(CTolvaneDlg& dialog, int id) { SendMessageW(dialog.GetDlgItem(id), BM_CLICK, 0, 0); }

// Handles the dialog's messages until every install started or queued has
// ended: an install works on a thread of its own.
inline void WaitForInstalls(const CTolvaneDlg& dialog) {
  PumpUntil([&] { return !dialog.InstallPending(); });
}

// A dialog whose questions and shell openings go to the fixture's fake;
// an active "Ships" and an inactive "Anchors", mod support on; a Recycle
// Bin for what installs replace.
class MainDialogTest : public GameFixture {
 protected:
  const TestRecycleBin bin{TestRecycleBin::Start::kTrash};

  MainDialogTest() {
    MakeGameFolder("Mods/Ships");
    MakeGameFolder("inactivemods/Anchors");
    WriteGameFile("Prefs.ini", "[Gameplay]\nEnableMods=1\n");
    main.UseDialogWindow(dialog.window);
  }
  HWND List() { return main.GetDlgItem(IDC_MOD_LIST); }

  CTolvaneDlg main{dialog.folders};
};

}  // namespace tolvane::testing
