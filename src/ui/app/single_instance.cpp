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
void SendArchives(HWND dialog, const std::vector<std::wstring>& archives) {
  constexpr UINT kWaitMs = 5 * 60 * 1000;
  std::wstring text;
  COPYDATASTRUCT block = HandoverBlock(archives, text);
  DWORD_PTR accepted = 0;
  SendMessageTimeoutW(dialog, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block), SMTO_NORMAL, kWaitMs, &accepted);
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

void HandOverToRunningInstance(const std::vector<std::wstring>& archives) {
  const HWND dialog = FindRunningDialog();
  if (dialog == nullptr) return;
  if (!archives.empty()) SendArchives(dialog, archives);
  BringForward(dialog);
}

}  // namespace tolvane
