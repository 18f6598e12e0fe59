// The program's entry point: the application object does everything.

#include <windows.h>

#include "ui/framework/win_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  tolvane::CWinApp* application = tolvane::CWinApp::Current();
  if (application == nullptr) return 1;
  try {
    application->InitInstance();
  } catch (...) {
    return 1;
  }
  return 0;
}
