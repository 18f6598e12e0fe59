// snapshot CAPTION OUTPUT.png: waits for the dialog with that caption,
// saves a picture of the desktop and asks the dialog to close. Exit code 0
// when the picture was saved, 2 when no such dialog appeared.

#include <windows.h>

#include <cstdio>
#include <string>

#include "desktop_capture.h"

namespace {

HWND WaitForDialog(const wchar_t* caption) {
  for (int attempt = 0; attempt < 1200; ++attempt) {
    const HWND dialog = FindWindowW(L"#32770", caption);
    if (dialog != nullptr && IsWindowVisible(dialog)) return dialog;
    Sleep(100);
  }
  return nullptr;
}

// The dialog has painted once it answers a message after becoming visible;
// a short pause lets the caption and frame settle too. It is brought to the
// front first, as a player who just started it sees it.
void WaitUntilDrawn(HWND dialog) {
  SetForegroundWindow(dialog);
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Sleep(1500);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: snapshot CAPTION OUTPUT.png\n", stderr);
    return 1;
  }
  const HWND dialog = WaitForDialog(argv[1]);
  if (dialog == nullptr) return 2;
  WaitUntilDrawn(dialog);
  const bool saved = tolvane::snapshot::SavePng(tolvane::snapshot::CaptureDesktop(), argv[2]);
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  return saved ? 0 : 1;
}
