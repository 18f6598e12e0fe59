#pragma once

// Tolvane's main dialog is found by a window property that only it carries,
// never by its class and caption: message boxes captioned "Tolvane" share
// both, and the caption names the game folder when it is not the default.

#include <windows.h>

namespace tolvane {

inline constexpr wchar_t kMainDialogMark[] = L"Tolvane.MainDialog";

// Set at WM_INITDIALOG, removed before the window goes.
inline void MarkAsMainDialog(HWND dialog) { SetPropW(dialog, kMainDialogMark, reinterpret_cast<HANDLE>(1)); }
inline void RemoveMainDialogMark(HWND dialog) { RemovePropW(dialog, kMainDialogMark); }

inline bool IsMainDialog(HWND window) { return GetPropW(window, kMainDialogMark) != nullptr; }

// The first top-level window of this desktop that carries the mark, or nullptr.
inline HWND FindMainDialog() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        if (!IsMainDialog(window)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

}  // namespace tolvane
