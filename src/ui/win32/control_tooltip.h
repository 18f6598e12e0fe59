#pragma once

// A tooltip over one control of a dialog.

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace tolvane::win32 {

// The tooltip window is owned by the dialog, which destroys it with itself:
// this object only keeps its handle and must not outlive the dialog's use.
class ControlTooltip {
 public:
  ControlTooltip() = default;
  ControlTooltip(const ControlTooltip&) = delete;
  ControlTooltip& operator=(const ControlTooltip&) = delete;

  void Attach(HWND dialog, HWND control);
  // Shown from now on, also while the tip is up.
  void SetText(const std::wstring& text);
  // What the tip shows, as the system holds it.
  std::wstring Text() const;

 private:
  TOOLINFOW ToolInfo(const wchar_t* text) const;

  HWND tooltip_ = nullptr;
  HWND dialog_ = nullptr;
  HWND control_ = nullptr;
  std::wstring text_;
};

}  // namespace tolvane::win32
