// When the main dialog's list rows are measured again: after a resize that
// changed the list's width, once per drag, at opening, and after a DPI
// change.

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "laid_out_controls.h"
#include "main_dialog_fixture.h"
#include "window_rects.h"

namespace tolvane::testing {
namespace {

// Ships' description wraps to fewer lines in a wider list, so its row's
// height tells whether the rows were measured for the width shown.
class RowMeasureTest : public MainDialogTest {
 protected:
  RowMeasureTest() {
    std::string description;
    for (int i = 0; i < 4; ++i) description += "Tall ships with square sails, brass lanterns and oak decks. ";
    WriteGameFile("Mods/Ships/readme.html", "<h1>Ships</h1><p>" + description + "</p>");
  }
  int ShipsHeight() { return static_cast<int>(SendMessageW(List(), LB_GETITEMHEIGHT, 1, 0)); }
};

// How many rows were measured since the recorder started: through
// WM_MEASUREITEM (rows added anew) or LB_SETITEMHEIGHT (measured in place).
int RowsMeasured(const SentMessageRecorder& recorder) { return static_cast<int>(recorder.sent.size()); }

// A drag measures the rows once, when it ends, and only when it changed the
// list's width; a maximise or restore measures them at once when it did.
TEST_F(RowMeasureTest, RowsAreMeasuredOnceAfterTheWidthChanged) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    ASSERT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Ships*"}));
    const SIZE start = SizeOf(WindowRect(dialog));
    const int narrowHeight = ShipsHeight();
    const auto drag = [&](std::vector<SIZE> sizes) {
      d.SendMessage(WM_ENTERSIZEMOVE);
      for (const SIZE size : sizes) Resize(dialog, size);
    };
    {
      SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
      drag({{start.cx + 150, start.cy + 40}, {start.cx + 500, start.cy + 90}, {start.cx + 700, start.cy + 100}});
      EXPECT_EQ(RowsMeasured(measures), 0) << "during the drag";
      EXPECT_EQ(ShipsHeight(), narrowHeight);
      d.SendMessage(WM_EXITSIZEMOVE);
      EXPECT_EQ(RowsMeasured(measures), 2) << "once, at its end";
      EXPECT_LT(ShipsHeight(), narrowHeight);
    }
    {
      SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
      drag({{start.cx + 700, start.cy + 300}, {start.cx + 700, start.cy + 20}});
      d.SendMessage(WM_EXITSIZEMOVE);
      EXPECT_EQ(RowsMeasured(measures), 0) << "a drag that kept the width";
      d.SendMessage(WM_ENTERSIZEMOVE);
      d.SendMessage(WM_EXITSIZEMOVE);
      EXPECT_EQ(RowsMeasured(measures), 0) << "a move";
    }
    {
      SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
      drag({{start.cx + 300, start.cy}, start});
      d.SendMessage(WM_EXITSIZEMOVE);
      EXPECT_EQ(RowsMeasured(measures), 2) << "back to the first width";
      EXPECT_EQ(ShipsHeight(), narrowHeight);
    }
    for (const int command : {SW_MAXIMIZE, SW_MINIMIZE, SW_RESTORE, SW_RESTORE}) {
      SCOPED_TRACE(command);
      const bool widthChanges = command == SW_MAXIMIZE || (command == SW_RESTORE && !IsIconic(dialog));
      SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
      ShowWindow(dialog, command);
      EXPECT_EQ(RowsMeasured(measures), widthChanges ? 2 : 0);
    }
    EXPECT_EQ(ShipsHeight(), narrowHeight);
  });
}

// Opening measures each row once: the window's first size and its settling
// on the screen ask for no second measure.
TEST_F(RowMeasureTest, OpeningMeasuresEachRowOnce) {
  SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
  RunDialog(main, [&](CTolvaneDlg& d) {
    const ULONGLONG settled = GetTickCount64() + 500;
    PumpUntil([settled] { return GetTickCount64() >= settled; });
    ASSERT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Ships*"}));
    EXPECT_EQ(RowsMeasured(measures), 2);
    EXPECT_TRUE(IsWindowVisible(d.GetSafeHwnd()));
  });
}

// Where the system scales the controls itself on a DPI change, the rebuild
// that follows puts them back in the layout for the window's size, and
// measures the rows once, at the list's final width.
TEST_F(RowMeasureTest, ADpiChangeKeepsTheLayout) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    const std::map<int, RECT> atTemplate = ControlRects(dialog);
    const SIZE templateClient = ClientSize(dialog);
    const SIZE start = SizeOf(WindowRect(dialog));
    Resize(dialog, {start.cx + 400, start.cy + 120});
    const int wideHeight = ShipsHeight();
    for (const int id : {IDC_MOD_LIST, IDC_INSTALL_MOD, IDC_MOD_SUPPORT}) {
      const RECT& at = atTemplate.at(id);
      SetWindowPos(d.GetDlgItem(id), nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top, SWP_NOZORDER);
    }
    SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
    d.SendMessage(WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
    Resize(dialog, {start.cx + 400, start.cy + 121});  // as the system's own resize would
    EXPECT_EQ(RowsMeasured(measures), 0) << "before the rebuild";
    PumpUntil([&] { return RowsMeasured(measures) > 0; });
    EXPECT_EQ(RowsMeasured(measures), 2);
    const SIZE client = ClientSize(dialog);
    ExpectLaidOut(dialog, atTemplate, client.cx - templateClient.cx, client.cy - templateClient.cy);
    EXPECT_EQ(ShipsHeight(), wideHeight);
  });
}

}  // namespace
}  // namespace tolvane::testing
