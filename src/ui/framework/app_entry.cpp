// The program's entry point: the application object does everything.

#include <windows.h>

#include "ui/framework/win_app.h"
#include "ui/win32/failure_boundary.h"

// A failure that reaches here is told in a box of its own: no dialog shows
// failures before or after its life.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  tolvane::CWinApp* application = tolvane::CWinApp::Current();
  if (application == nullptr) return 1;
  return tolvane::win32::GuardedCall(L"the entry point", L"what it was doing", 1, [&] {
    application->InitInstance();
    return 0;
  });
}
