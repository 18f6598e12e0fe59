// The main dialog's anchored layout: where its controls go when the window
// is resized, maximised and minimised, and its smallest size.

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "main_dialog_fixture.h"
#include "laid_out_controls.h"
#include "window_rects.h"
#include "ui/win32/handles.h"

namespace tolvane::testing {
namespace {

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
    const int moved[] = {IDC_LOGO,     IDC_INSTALL_MOD, IDC_GET_MODS, IDC_OPEN_GAME_FOLDER,
                         IDC_MOD_SETS, IDC_MOD_SUPPORT};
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


}  // namespace
}  // namespace tolvane::testing
