/*
 * Subclasses each decoration control, with the object as reference data, and answers client-area
 * accessibility requests from its own role, name and state. Detach removes the subclass and
 * disconnects the host. It runs on destruction, on a new Attach and on WM_NCDESTROY.
 */
#include "ui/dialog/decoration_accessibility.h"

#include <commctrl.h>

#include "res/resource.h"

namespace tolvane {

DecorationAccessibility::~DecorationAccessibility() { Detach(); }

void DecorationAccessibility::Attach(HWND window) {
  Detach();
  // window_ is set only when subclassing succeeds, so Detach removes only a subclass it added.
  if (SetWindowSubclass(window, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this))) window_ = window;
}

void DecorationAccessibility::Detach() {
  host_.Disconnect();
  if (window_ != nullptr) RemoveWindowSubclass(window_, SubclassProc, 0);
  window_ = nullptr;
}

// Only the client area's object is ours; the window's frame stays the
// system's.
LRESULT CALLBACK DecorationAccessibility::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                                       UINT_PTR, DWORD_PTR self) {
  auto* decoration = reinterpret_cast<DecorationAccessibility*>(self);
  if (message == WM_GETOBJECT && AccessibleHost::AsksForClient(lParam)) return decoration->host_.Answer(wParam);
  // Detaching as the window is destroyed leaves window_ null, so the destructor does not touch the
  // dead handle.
  if (message == WM_NCDESTROY) decoration->Detach();
  return DefSubclassProc(window, message, wParam, lParam);
}

void DialogDecorationsAccessibility::Attach(HWND dialog) {
  logo_.Attach(GetDlgItem(dialog, IDC_LOGO));
  topSeparator_.Attach(GetDlgItem(dialog, IDC_SEPARATOR_TOP));
  bottomSeparator_.Attach(GetDlgItem(dialog, IDC_SEPARATOR_BOTTOM));
}

}  // namespace tolvane
