#include "ui/tolvane_app.h"

#include <windows.h>

#include <commctrl.h>

#include "library/platform/known_folders.h"
#include "ui/dpi_awareness.h"
#include "ui/tolvane_dlg.h"

namespace tolvane {

CTolvaneApp::CTolvaneApp() { m_dwRestartManagerSupportFlags = kRestartManagerSupportRestart; }

BOOL CTolvaneApp::InitInstance() {
  MakeProcessDpiAware(SystemDpiAwarenessFunctions());
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  CWinApp::InitInstance();
  const SystemKnownFolders folders;
  CTolvaneDlg dialog(folders);
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  return FALSE;  // no message loop of its own: the program ends
}

// The one application object.
CTolvaneApp theApp;

}  // namespace tolvane
