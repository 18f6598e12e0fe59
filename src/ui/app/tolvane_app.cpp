#include "ui/app/tolvane_app.h"

#include <windows.h>

#include <commctrl.h>

#include "library/platform/known_folders.h"
#include "library/program_log.h"
#include "ui/install/archive_handover.h"
#include "ui/win32/dpi_awareness.h"
#include "ui/app/single_instance.h"
#include "ui/dialog/tolvane_dlg.h"
#include "ui/framework/window_placement.h"

namespace tolvane {

CTolvaneApp::CTolvaneApp() { m_dwRestartManagerSupportFlags = kRestartManagerSupportRestart; }

// Archives on the command line ("Open with") install once the dialog shows;
// a second start hands them to the running dialog instead and ends.
BOOL CTolvaneApp::InitInstance() {
  const std::vector<std::wstring> archives = ArchivesFromCommandLine(GetCommandLineW());
  const SingleInstance instance;
  if (!instance.IsFirst()) {
    HandOverToRunningInstance(archives);
    return FALSE;
  }
  MakeProcessDpiAware();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  CWinApp::InitInstance();
  const SystemKnownFolders folders;
  UseProgramLog(&folders);
  CTolvaneDlg dialog(folders);
  RegistryPlacementStore placements;
  dialog.UsePlacementStore(placements);
  if (!archives.empty()) dialog.QueueArchives(archives);
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  UseProgramLog(nullptr);
  return FALSE;  // no message loop of its own: the program ends
}

// The one application object.
CTolvaneApp theApp;

}  // namespace tolvane
