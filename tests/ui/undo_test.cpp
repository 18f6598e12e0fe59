// Ctrl+Z on the real dialog: the latest change of which mods are on is
// undone, from the list and from a button, never from the filter, where it
// undoes the typing.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "archive_intake_fixture.h"
#include "dialog_harness.h"
#include "mod_list_fixture.h"

namespace tolvane::testing {
namespace {

class UndoTest : public ModListTest {
 protected:
  UndoTest() {
    MakeMod("inactivemods/Anchors");
    MakeMod("Mods/Ships", Readme("Tall Ships", "Square riggers."));
    MakeMod("Mods/Sails");
  }
  std::string Place(const char* mod) const {
    if (GameExists(std::string("Mods/") + mod)) return "Mods";
    return GameExists(std::string("inactivemods/") + mod) ? "inactivemods" : "gone";
  }
  static void PressCtrlZ(HWND in) { PressWithModifiers(in, 'Z', {VK_CONTROL}); }
};

// A switch of one mod is undone without a question, from the list or a
// button; in the filter Ctrl+Z is the edit's own.
TEST_F(UndoTest, CtrlZUndoesTheLatestSwitchFromTheListAndAButtonNotTheFilter) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    SetForegroundWindow(d.GetSafeHwnd());
    PumpPending();
    EXPECT_EQ(d.UndoItemText(), L"Undo");
    d.ToggleModState(Row(d, L"Sails"));
    d.ToggleModState(Row(d, L"Ships"));
    EXPECT_EQ(d.UndoItemText(), L"Undo Disable \"Tall Ships\"");
    ASSERT_EQ(Place("Ships"), "inactivemods");
    PressCtrlZ(d.GetDlgItem(IDC_FILTER));
    WaitForInstalls(d);
    EXPECT_EQ(Place("Ships"), "inactivemods") << "not from the filter";
    PressCtrlZ(List(d));
    WaitForInstalls(d);
    EXPECT_EQ(Place("Ships"), "Mods");
    EXPECT_EQ(d.UndoItemText(), L"Undo Disable \"Sails\"");
    PressCtrlZ(d.GetDlgItem(IDC_INSTALL_MOD));
    WaitForInstalls(d);
    EXPECT_EQ(Place("Sails"), "Mods");
    EXPECT_EQ(d.UndoItemText(), L"Undo");
  });
  EXPECT_TRUE(dialog.window.messages.empty()) << "no question for one mod";
}

// A change of several mods asks first, naming what moves back; No keeps it.
TEST_F(UndoTest, UndoingABulkSwitchAsksFirst) {
  dialog.window.answers = {IDYES, IDNO, IDYES};
  RunDialog(main, [&](CTolvaneDlg& d) {
    d.SwitchAllShown(kModInactive);
    WaitForInstalls(d);
    ASSERT_EQ(Place("Ships"), "inactivemods");
    EXPECT_EQ(d.UndoItemText(), L"Undo Disable 2 mods");
    for (const char* after : {"inactivemods", "Mods"}) {
      d.UndoLatestChange();
      WaitForInstalls(d);
      EXPECT_EQ(Place("Ships"), after);
      EXPECT_EQ(Place("Sails"), after);
    }
  });
  ASSERT_EQ(dialog.window.messages.size(), 3u);
  EXPECT_EQ(dialog.window.messages[1].text.rfind(L"Undo Disable 2 mods?", 0), 0u);
  EXPECT_EQ(dialog.window.messages[1].style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
  EXPECT_EQ(Place("Anchors"), "inactivemods");
}

}  // namespace
}  // namespace tolvane::testing
