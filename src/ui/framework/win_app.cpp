#include "ui/framework/win_app.h"

namespace tolvane {
namespace {
CWinApp* g_application = nullptr;
}  // namespace

CWinApp::CWinApp() { g_application = this; }

CWinApp::~CWinApp() {
  if (g_application == this) g_application = nullptr;
}

CWinApp* CWinApp::Current() { return g_application; }

BOOL CWinApp::InitInstance() {
  // The program has no command line of its own to be restarted with.
  if ((m_dwRestartManagerSupportFlags & kRestartManagerSupportRestart) != 0) {
    RegisterApplicationRestart(nullptr, 0);
  }
  return TRUE;
}

}  // namespace tolvane
