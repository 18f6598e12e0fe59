// "Enable all shown" and "Disable all shown": the menu's items and their
// greying, the one question, and the switch on the worker.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "archive_intake_fixture.h"
#include "dialog_harness.h"
#include "menu_answerer.h"
#include "mod_list_fixture.h"

namespace tolvane::testing {
namespace {

constexpr int kDisableAllItem = 5;  // separators not counted

class SwitchAllShownTest : public ModListTest {
 protected:
  SwitchAllShownTest() {
    MakeMod("inactivemods/Anchors");
    MakeMod("Mods/Ships", Readme("Ships", "Faster ships."));
    MakeMod("Mods/Sails");
  }
  // The menu of the current row, answered with `choice` (-1: dismissed).
  static MenuAnswerer* OpenMenu(CTolvaneDlg& d, MenuAnswerer& answerer) {
    const LPARAM point = MAKELPARAM(200, (ItemRect(d, 0).top + ItemRect(d, 0).bottom) / 2);
    SendMessageW(List(d), WM_RBUTTONDOWN, MK_RBUTTON, point);
    SendMessageW(List(d), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List(d)), point);
    return &answerer;
  }
  static void Filter(CTolvaneDlg& d, const wchar_t* text) {
    SetWindowTextW(d.GetDlgItem(IDC_FILTER), text);
    PumpPending();
  }
  std::string Place(const char* mod) const {
    if (GameExists(std::string("Mods/") + mod)) return "Mods";
    return GameExists(std::string("inactivemods/") + mod) ? "inactivemods" : "gone";
  }
};

// The two items below the row's own, named for what narrows the list and
// greyed where no mod shown would change or the list is off.
TEST_F(SwitchAllShownTest, TheMenuNamesWhatItSwitchesAndGreysWhatWouldNotChange) {
  const struct {
    const char* label;
    const wchar_t* filter;
    bool modSupport;
    std::vector<std::wstring> items;  // the last two
    std::vector<bool> greyed;
  } cases[] = {
      {"nothing narrows", L"", true, {L"Enable all\tCtrl+Shift+E", L"Disable all\tCtrl+Shift+D"}, {false, false}},
      {"a filter of an active mod", L"ships", true,
       {L"Enable all shown\tCtrl+Shift+E", L"Disable all shown\tCtrl+Shift+D"}, {true, false}},
      {"a filter of an inactive mod", L"anchors", true,
       {L"Enable all shown\tCtrl+Shift+E", L"Disable all shown\tCtrl+Shift+D"}, {false, true}},
      {"mod support off", L"", false, {L"Enable all\tCtrl+Shift+E", L"Disable all\tCtrl+Shift+D"}, {true, true}},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      Filter(d, c.filter);
      EnableWindow(List(d), c.modSupport);
      d.m_nCurSel = 0;
      MenuAnswerer answerer(-1);
      OpenMenu(d, answerer);
      ASSERT_EQ(answerer.texts.size(), 8u);
      EXPECT_EQ(std::vector<std::wstring>(answerer.texts.end() - 2, answerer.texts.end()), c.items);
      EXPECT_EQ(std::vector<bool>(answerer.greyed.end() - 2, answerer.greyed.end()), c.greyed);
      EnableWindow(List(d), TRUE);
    }
  });
}

// One question names how many, No its default; No moves nothing, Yes moves
// exactly the mods shown that would change, and the filter stays.
TEST_F(SwitchAllShownTest, OneQuestionThenTheShownModsMove) {
  dialog.window.answers = {IDNO, IDYES};
  RunDialog(main, [&](CTolvaneDlg& d) {
    Filter(d, L"s");  // Anchors (inactive), Sails and Ships (active)
    d.m_nCurSel = 0;
    for (const char* after : {"Mods", "inactivemods"}) {
      MenuAnswerer answerer(kDisableAllItem);
      OpenMenu(d, answerer);
      WaitForInstalls(d);
      EXPECT_EQ(Place("Ships"), after);
      EXPECT_EQ(Place("Sails"), after);
    }
    PumpPending();
    EXPECT_EQ(GetWindowTextLengthW(d.GetDlgItem(IDC_FILTER)), 1) << "the filter stays";
  });
  ASSERT_EQ(dialog.window.messages.size(), 2u);
  for (const auto& message : dialog.window.messages) {
    EXPECT_EQ(message.text, L"Disable 2 mods?");
    EXPECT_EQ(message.caption, L"Tolvane");
    EXPECT_EQ(message.style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
  }
  EXPECT_EQ(Place("Anchors"), "inactivemods");
}

// Ctrl+Shift+E from the filter enables every mod shown.
TEST_F(SwitchAllShownTest, CtrlShiftEFromTheFilterEnablesEveryModShown) {
  dialog.window.defaultAnswer = IDYES;
  RunDialog(main, [&](CTolvaneDlg& d) {
    SetForegroundWindow(d.GetSafeHwnd());
    PumpPending();
    const HWND edit = d.GetDlgItem(IDC_FILTER);
    SetFocus(edit);
    PressWithModifiers(edit, 'E', {VK_CONTROL, VK_SHIFT});
    WaitForInstalls(d);
  });
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, L"Enable 1 mod?");
  EXPECT_EQ(Place("Anchors"), "Mods");
}

}  // namespace
}  // namespace tolvane::testing
