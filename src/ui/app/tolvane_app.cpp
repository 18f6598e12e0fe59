#include "ui/app/tolvane_app.h"

#include <windows.h>

#include <commctrl.h>

#include "library/game_folder_choice.h"
#include "library/platform/known_folders.h"
#include "library/platform/settings_store.h"
#include "library/program_log.h"
#include "ui/install/archive_handover.h"
#include "ui/win32/dpi_awareness.h"
#include "ui/app/single_instance.h"
#include "ui/dialog/tolvane_dlg.h"
#include "ui/framework/window_placement.h"

namespace tolvane {

CTolvaneApp::CTolvaneApp() { m_dwRestartManagerSupportFlags = kRestartManagerSupportRestart; }

namespace {

void TellStartProblem(const std::wstring& problem) {
  MessageBoxW(nullptr, problem.c_str(), L"Tolvane", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

// Why a start cannot go on, before anything is installed: a /gamefolder
// without its folder, or naming none.
std::wstring StartProblem(const StartArguments& start, const KnownFolders& folders) {
  if (!start.problem.empty()) return start.problem;
  if (!start.gameFolder) return {};
  return ChooseGameFolder(start.gameFolder, std::nullopt, folders).problem;
}

}  // namespace

// Archives on the command line ("Open with") install once the dialog shows;
// a second start hands them to the running dialog instead and ends.
// "/gamefolder PATH" first makes PATH the game folder of this run.
BOOL CTolvaneApp::InitInstance() {
  const StartArguments start = StartArgumentsOf(GetCommandLineW());
  const SystemKnownFolders folders;
  if (const std::wstring problem = StartProblem(start, folders); !problem.empty()) {
    TellStartProblem(problem);
    return FALSE;
  }
  const SingleInstance instance;
  if (!instance.IsFirst()) {
    HandOverToRunningInstance({start.gameFolder, start.archives});
    return FALSE;
  }
  MakeProcessDpiAware();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  CWinApp::InitInstance();
  UseProgramLog(&folders);
  SystemSettingsStore settings;
  CTolvaneDlg dialog(folders);
  dialog.UseSettingsStore(settings);
  dialog.UseGameFolder(ChooseGameFolder(start.gameFolder, GameFolderSettings(settings).ChosenFolder(), folders));
  RegistryPlacementStore placements;
  dialog.UsePlacementStore(placements);
  if (!start.archives.empty()) dialog.QueueArchives(start.archives);
  m_pMainWnd = &dialog;
  dialog.DoModal();
  m_pMainWnd = nullptr;
  UseProgramLog(nullptr);
  return FALSE;  // no message loop of its own: the program ends
}

// The one application object.
CTolvaneApp theApp;

}  // namespace tolvane
