#pragma once

// The one application object. The program's entry point calls its
// InitInstance; when that returns, the program ends.

#include <windows.h>

#include "ui/framework/wnd.h"

namespace tolvane {

class CWinApp {
 public:
  CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  // The framework's own start-up: registration with the restart manager
  // when the flags ask for it. Derived classes call it, then run.
  virtual BOOL InitInstance();

  static CWinApp* Current();

  CWnd* m_pMainWnd = nullptr;
  DWORD m_dwRestartManagerSupportFlags = 0;
};

// Restart support only: no recovery callback, no autosave.
inline constexpr DWORD kRestartManagerSupportRestart = 0x1;

}  // namespace tolvane
