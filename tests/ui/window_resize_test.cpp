// The main dialog resized, maximised and minimised: where its controls go,
// when the list's rows are measured again, and the smallest size.

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "main_dialog_fixture.h"
#include "window_rects.h"
#include "ui/win32/handles.h"

namespace tolvane::testing {
namespace {

RECT RectIn(HWND parent, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void Resize(HWND window, SIZE size) {
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every control's rectangle in the dialog's client area, by id.
std::map<int, RECT> ControlRects(HWND dialog) {
  std::map<int, RECT> rects;
  for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    rects[GetDlgCtrlID(control)] = RectIn(dialog, control);
  }
  return rects;
}

// What the window's growth does to each control: its left (top) edge moves
// with it, or its width (height) grows with it.
struct Follows {
  int id;
  bool moveX, growX, moveY, growY;
};
const Follows kFollows[] = {
    {IDC_INSTALLED_LABEL, false, false, false, false},
    {IDC_MOD_LIST, false, true, false, true},
    {IDC_MOD_SUPPORT, false, false, true, false},
    {IDC_INSTALL_STATUS, false, false, true, false},
    {IDC_INSTALL_PROGRESS, false, false, true, false},
    {IDC_STOP_INSTALL, false, false, true, false},
    {IDC_LOGO, true, false, false, false},
    {IDC_SEPARATOR_TOP, true, false, false, false},
    {IDC_INSTALL_MOD, true, false, false, false},
    {IDC_GET_MODS, true, false, false, false},
    {IDC_OPEN_GAME_FOLDER, true, false, false, false},
    {IDC_SEPARATOR_BOTTOM, true, false, true, false},
    {IDC_SELECTED_LABEL, true, false, true, false},
    {IDOK, true, false, true, false},
    {IDCANCEL, true, false, true, false},
};

RECT Expected(RECT at, const Follows& follows, int dx, int dy) {
  if (follows.moveX) OffsetRect(&at, dx, 0);
  if (follows.moveY) OffsetRect(&at, 0, dy);
  if (follows.growX) at.right += dx;
  if (follows.growY) at.bottom += dy;
  return at;
}

// The rectangles `before` (at the template's size) moved and grown for a
// client area `dx` wider and `dy` taller.
void ExpectLaidOut(HWND dialog, const std::map<int, RECT>& before, int dx, int dy) {
  const std::map<int, RECT> now = ControlRects(dialog);
  ASSERT_EQ(now.size(), std::size(kFollows));
  for (const Follows& follows : kFollows) {
    SCOPED_TRACE(follows.id);
    const RECT want = Expected(before.at(follows.id), follows, dx, dy);
    EXPECT_TRUE(EqualRect(&now.at(follows.id), &want)) << Describe(now.at(follows.id)) << " != " << Describe(want);
  }
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Sized by hand, maximised and restored: the list takes the growth, the
// check box stays below it, the right column keeps to the right edge.
TEST_F(MainDialogTest, ControlsFollowTheWindowsSize) {
  RunDialog(main, [](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    const std::map<int, RECT> atTemplate = ControlRects(dialog);
    const SIZE templateClient = ClientSize(dialog);
    const SIZE templateWindow = SizeOf(WindowRect(dialog));
    const auto expectLaidOut = [&] {
      const SIZE client = ClientSize(dialog);
      ExpectLaidOut(dialog, atTemplate, client.cx - templateClient.cx, client.cy - templateClient.cy);
    };
    for (const SIZE growth : {SIZE{300, 200}, SIZE{1, 0}, SIZE{0, 157}, SIZE{331, 3}, SIZE{0, 0}}) {
      SCOPED_TRACE(std::to_string(growth.cx) + " x " + std::to_string(growth.cy));
      Resize(dialog, {templateWindow.cx + growth.cx, templateWindow.cy + growth.cy});
      ASSERT_EQ(ClientSize(dialog).cx, templateClient.cx + growth.cx);
      expectLaidOut();
    }
    ShowWindow(dialog, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(dialog));
    EXPECT_GT(ClientSize(dialog).cx, templateClient.cx);
    expectLaidOut();
    ShowWindow(dialog, SW_MINIMIZE);
    ShowWindow(dialog, SW_RESTORE);
    ShowWindow(dialog, SW_RESTORE);
    ASSERT_FALSE(IsZoomed(dialog));
    ASSERT_EQ(ClientSize(dialog).cx, templateClient.cx);
    expectLaidOut();
  });
}

// What the screen shows of `rect` (screen coordinates), row by row.
std::vector<COLORREF> ScreenPixels(const RECT& rect) {
  const SIZE size = SizeOf(rect);
  const win32::WindowDc screen = win32::GetWindowDc(nullptr);
  const win32::MemoryDc dc(CreateCompatibleDC(screen.get().dc));
  const win32::BitmapHandle bitmap(CreateCompatibleBitmap(screen.get().dc, size.cx, size.cy));
  std::vector<COLORREF> pixels;
  if (!dc || !bitmap) return pixels;
  const win32::SelectGuard select(dc.get(), bitmap.get());
  BitBlt(dc.get(), 0, 0, size.cx, size.cy, screen.get().dc, rect.left, rect.top, SRCCOPY);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
  }
  return pixels;
}

// What every control moved by a resize shows on screen once the window has
// painted: drawn anew where it now stands, not the bits it left behind.
TEST_F(MainDialogTest, MovedControlsArePaintedWhereTheyStand) {
  RunDialog(main, [](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    const auto shown = [&](int id) {
      RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      return ScreenPixels(WindowRect(d.GetDlgItem(id)));
    };
    const int moved[] = {IDC_LOGO, IDC_INSTALL_MOD, IDC_GET_MODS, IDC_OPEN_GAME_FOLDER, IDC_MOD_SUPPORT};
    std::map<int, std::vector<COLORREF>> before;
    for (const int id : moved) before[id] = shown(id);
    const SIZE start = SizeOf(WindowRect(dialog));
    Resize(dialog, {start.cx + 300, start.cy + 200});
    for (const int id : moved) {
      SCOPED_TRACE(id);
      ASSERT_FALSE(before[id].empty());
      EXPECT_TRUE(shown(id) == before[id]);
    }
  });
}

// The smallest window holds the template's client area: the answer to
// WM_GETMINMAXINFO, and a window asked to be smaller.
TEST_F(MainDialogTest, NeverSmallerThanTheTemplate) {
  RunDialog(main, [](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    const SIZE templateWindow = SizeOf(WindowRect(dialog));
    const SIZE templateClient = ClientSize(dialog);
    MINMAXINFO info{};
    d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, templateWindow.cx);
    EXPECT_EQ(info.ptMinTrackSize.y, templateWindow.cy);
    Resize(dialog, {templateWindow.cx + 200, templateWindow.cy + 100});
    Resize(dialog, {templateWindow.cx / 2, templateWindow.cy - 1});
    EXPECT_EQ(ClientSize(dialog).cx, templateClient.cx);
    EXPECT_EQ(ClientSize(dialog).cy, templateClient.cy);
  });
}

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
