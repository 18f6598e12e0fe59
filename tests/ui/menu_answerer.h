#pragma once

// A popup menu of this thread, answered by the test.

#include <windows.h>

#include <string>
#include <vector>

namespace tolvane::testing {

// Answers the next popup menu of this thread: records its item texts, then
// picks the item at `choice` (0-based, separators not counted) by keys, or
// dismisses it (-1). Given a path, it goes down submenus: each choice but
// the last opens the submenu at that place, the last is picked there.
class MenuAnswerer {
 public:
  explicit MenuAnswerer(int choice) : choice_(choice), timer_(SetTimer(nullptr, 0, 50, Poll)) {
    current_ = this;
  }
  explicit MenuAnswerer(std::vector<int> path) : MenuAnswerer(path.front()) { path_ = std::move(path); }
  MenuAnswerer(const MenuAnswerer&) = delete;
  MenuAnswerer& operator=(const MenuAnswerer&) = delete;
  ~MenuAnswerer() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  std::vector<std::wstring> texts;
  std::vector<bool> greyed;
  std::vector<bool> checked;
  RECT place{};  // the menu's window, in screen coordinates
  bool shown = false;

 private:
  static BOOL CALLBACK FindMenu(HWND window, LPARAM found) {
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    if (std::wstring(kind) != L"#32768" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
    MenuAnswerer* self = current_;
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenu, reinterpret_cast<LPARAM>(&window));
    if (self == nullptr || self->shown || window == nullptr) return;
    self->shown = true;
    const HMENU menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
      wchar_t text[64] = {};
      GetMenuStringW(menu, static_cast<UINT>(item), text, 64, MF_BYPOSITION);
      self->texts.push_back(text);
      const UINT state = GetMenuState(menu, static_cast<UINT>(item), MF_BYPOSITION);
      self->greyed.push_back((state & MF_GRAYED) != 0);
      self->checked.push_back((state & MF_CHECKED) != 0);
    }
    GetWindowRect(window, &self->place);
    if (self->choice_ < 0) {
      PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
      return;
    }
    if (!self->path_.empty()) return self->FollowPath(window);
    for (int down = 0; down <= self->choice_; ++down) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
  }
  // Home selects a menu's first item, in the menu and in each submenu that
  // Right opens; the keys go to the deepest menu open.
  void FollowPath(HWND window) const {
    for (std::size_t level = 0; level < path_.size(); ++level) {
      PostMessageW(window, WM_KEYDOWN, VK_HOME, 0);
      for (int down = 0; down < path_[level]; ++down) PostMessageW(window, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageW(window, WM_KEYDOWN, level + 1 < path_.size() ? VK_RIGHT : VK_RETURN, 0);
    }
  }

  static inline MenuAnswerer* current_ = nullptr;
  int choice_;
  std::vector<int> path_;
  UINT_PTR timer_;
};

}  // namespace tolvane::testing
