/*
 * Thin wrappers that pass the held handle m_hWnd to Win32 calls; Detach returns the handle and
 * leaves null behind.
 */
#include "ui/framework/wnd.h"

#include <utility>

namespace tolvane {

HWND CWnd::Detach() { return std::exchange(m_hWnd, nullptr); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

int CWnd::MessageBox(const std::wstring& text, const std::wstring& caption, UINT type) const {
  return ::MessageBoxW(m_hWnd, text.c_str(), caption.c_str(), type);
}

}  // namespace tolvane
