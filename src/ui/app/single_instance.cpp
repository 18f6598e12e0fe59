#include "ui/app/single_instance.h"

#include <windows.h>

#include "ui/dialog/main_dialog_mark.h"
#include "ui/install/archive_handover.h"

namespace tolvane {
namespace {

// "Local\": one name per session.
constexpr wchar_t kInstanceName[] = L"Local\\Tolvane.Instance";

// The first start may still be making its dialog (a file browser starts
// one process per file at once): wait for it a while.
HWND FindRunningDialog() {
  constexpr int kAttempts = 100;
  constexpr DWORD kPauseMs = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (const HWND dialog = FindMainDialog()) return dialog;
    Sleep(kPauseMs);
  }
  return nullptr;
}

// The running dialog may be busy installing: the handover waits for it.
LRESULT Send(HWND dialog, const Handover& handover) {
  constexpr UINT kWaitMs = 5 * 60 * 1000;
  std::wstring text;
  COPYDATASTRUCT block = HandoverBlock(handover, text);
  DWORD_PTR answer = kHandoverNotOurs;
  SendMessageTimeoutW(dialog, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), SMTO_NORMAL, kWaitMs, &answer);
  return static_cast<LRESULT>(answer);
}

// A question of the running dialog stays in front of it.
void BringForward(HWND dialog) {
  if (IsIconic(dialog)) ShowWindow(dialog, SW_RESTORE);
  SetForegroundWindow(GetLastActivePopup(dialog));
}

}  // namespace

SingleInstance::SingleInstance() : mutex_(CreateMutexW(nullptr, FALSE, kInstanceName)) {
  first_ = !mutex_ || GetLastError() != ERROR_ALREADY_EXISTS;
}

// A second start that names its game folder always asks, archives or not,
// so that the player learns which folder the running one manages.
void HandOverToRunningInstance(const Handover& handover) {
  const HWND dialog = FindRunningDialog();
  if (dialog == nullptr) return;
  const bool send = !handover.archives.empty() || handover.gameFolder;
  if (send && Send(dialog, handover) == kHandoverForAnotherGameFolder) {
    MessageBoxW(nullptr, AnotherGameFolderRunningText(*handover.gameFolder).c_str(), L"Tolvane",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  BringForward(dialog);
}

}  // namespace tolvane
