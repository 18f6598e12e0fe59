#pragma once

// The dialog's decorations as assistive technology reads them: the logo is
// a picture with a name, the separator lines are not there at all. They
// are owner-drawn buttons, which the system would read as nameless buttons.

#include <windows.h>

#include <string>
#include <utility>

#include "ui/win32/accessible_object.h"

namespace tolvane {

class DecorationAccessibility final : private AccessibleModel {
 public:
  DecorationAccessibility(long role, std::wstring name, long state)
      : role_(role), name_(std::move(name)), state_(state) {}
  DecorationAccessibility(const DecorationAccessibility&) = delete;
  DecorationAccessibility& operator=(const DecorationAccessibility&) = delete;
  ~DecorationAccessibility();

  // Answers for the window from now on; on its (UI) thread.
  void Attach(HWND window);

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
  void Detach();

  HWND Window() const override { return window_; }
  std::wstring Name(long) const override { return name_; }
  long Role(long) const override { return role_; }
  long State(long) const override { return state_; }

  long role_;
  std::wstring name_;
  long state_;
  HWND window_ = nullptr;
  AccessibleHost host_{*this};
};

// The logo and the two separators of the main dialog.
class DialogDecorationsAccessibility {
 public:
  void Attach(HWND dialog);

 private:
  DecorationAccessibility logo_{ROLE_SYSTEM_GRAPHIC, L"Orlath mod manager", STATE_SYSTEM_READONLY};
  DecorationAccessibility topSeparator_{ROLE_SYSTEM_SEPARATOR, L"", STATE_SYSTEM_INVISIBLE};
  DecorationAccessibility bottomSeparator_{ROLE_SYSTEM_SEPARATOR, L"", STATE_SYSTEM_INVISIBLE};
};

}  // namespace tolvane
