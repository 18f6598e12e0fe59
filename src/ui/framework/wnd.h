#pragma once

// A window the framework knows by its handle. It owns nothing: the system
// destroys the window with its parent.

#include <windows.h>

#include <string>

namespace tolvane {

class CWnd {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd() = default;

  HWND GetSafeHwnd() const { return m_hWnd; }
  void Attach(HWND window) { m_hWnd = window; }
  HWND Detach();

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  void EnableWindow(bool enable) const { ::EnableWindow(m_hWnd, enable ? TRUE : FALSE); }
  bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
  void Invalidate(bool erase = true) const { ::InvalidateRect(m_hWnd, nullptr, erase ? TRUE : FALSE); }
  // A modal message box owned by this window; the button pressed.
  int MessageBox(const std::wstring& text, const std::wstring& caption, UINT type) const;

  HWND m_hWnd = nullptr;
};

}  // namespace tolvane
