#pragma once

// The main dialog's controls as its layout places them: their rectangles,
// how each follows the window's growth, and the check that they did.

#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <map>

#include "res/resource.h"
#include "window_rects.h"

namespace tolvane::testing {

inline RECT RectIn(HWND parent, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

inline void Resize(HWND window, SIZE size) {
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Every control's rectangle in the dialog's client area, by id.
inline std::map<int, RECT> ControlRects(HWND dialog) {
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
inline const Follows kFollows[] = {
    {IDC_INSTALLED_LABEL, false, false, false, false},
    {IDC_MOD_LIST, false, true, false, true},
    {IDC_FILTER_LABEL, false, false, false, false},
    {IDC_FILTER, false, true, false, false},
    {IDC_SHOW_LABEL, true, false, false, false},
    {IDC_SHOW, true, false, false, false},
    {IDC_MOD_SUPPORT, false, false, true, false},
    {IDC_INSTALL_STATUS, false, false, true, false},
    {IDC_INSTALL_PROGRESS, false, false, true, false},
    {IDC_STOP_INSTALL, false, false, true, false},
    {IDC_LOGO, true, false, false, false},
    {IDC_SEPARATOR_TOP, true, false, false, false},
    {IDC_INSTALL_MOD, true, false, false, false},
    {IDC_GET_MODS, true, false, false, false},
    {IDC_OPEN_GAME_FOLDER, true, false, false, false},
    {IDC_MOD_SETS, true, false, false, false},
    {IDC_FIND_BROKEN_MOD, true, false, false, false},
    {IDC_SEARCH_TEXT, true, false, false, false},
    {IDC_SEARCH_STILL_THERE, true, false, false, false},
    {IDC_SEARCH_GONE, true, false, false, false},
    {IDC_SEARCH_SKIP, true, false, false, false},
    {IDC_SEARCH_GIVE_BACK_WITHOUT, true, false, false, false},
    {IDC_SEARCH_STOP, true, false, false, false},
    {IDC_SEPARATOR_BOTTOM, true, false, true, false},
    {IDC_SELECTED_LABEL, true, false, true, false},
    {IDOK, true, false, true, false},
    {IDCANCEL, true, false, true, false},
};

inline RECT Expected(RECT at, const Follows& follows, int dx, int dy) {
  if (follows.moveX) OffsetRect(&at, dx, 0);
  if (follows.moveY) OffsetRect(&at, 0, dy);
  if (follows.growX) at.right += dx;
  if (follows.growY) at.bottom += dy;
  return at;
}

// The rectangles `before` (at the template's size) moved and grown for a
// client area `dx` wider and `dy` taller.
inline void ExpectLaidOut(HWND dialog, const std::map<int, RECT>& before, int dx, int dy) {
  const std::map<int, RECT> now = ControlRects(dialog);
  ASSERT_EQ(now.size(), std::size(kFollows));
  for (const Follows& follows : kFollows) {
    SCOPED_TRACE(follows.id);
    const RECT want = Expected(before.at(follows.id), follows, dx, dy);
    EXPECT_TRUE(EqualRect(&now.at(follows.id), &want)) << Describe(now.at(follows.id)) << " != " << Describe(want);
  }
}

inline SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

}  // namespace tolvane::testing
