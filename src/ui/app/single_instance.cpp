#include "ui/app/single_instance.h"

#include <windows.h>

#include "ui/install/archive_handover.h"

namespace tolvane {
namespace {

// "Local\": one name per session.
constexpr wchar_t kInstanceName[] = L"Local\\Tolvane.Instance";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kDialogCaption[] = L"Tolvane";

std::wstring FileName(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

std::wstring OwnFileName() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return FileName(path);
}

// Whether a program of the same file name as this one shows `window`: a
// dialog of another program may have the same caption.
bool ShownByThisProgram(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const win32::KernelObject process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return false;
  std::wstring path(MAX_PATH, L'\0');
  DWORD length = MAX_PATH;
  if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return false;
  path.resize(length);
  return CompareStringOrdinal(FileName(path).c_str(), -1, OwnFileName().c_str(), -1, TRUE) == CSTR_EQUAL;
}

HWND FindDialogOfThisProgram() {
  for (HWND window = FindWindowExW(nullptr, nullptr, kDialogClass, kDialogCaption); window != nullptr;
       window = FindWindowExW(nullptr, window, kDialogClass, kDialogCaption)) {
    if (ShownByThisProgram(window)) return window;
  }
  return nullptr;
}

// The first start may still be making its dialog (a file browser starts
// one process per file at once): wait for it a while.
HWND FindRunningDialog() {
  constexpr int kAttempts = 100;
  constexpr DWORD kPauseMs = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (const HWND dialog = FindDialogOfThisProgram()) return dialog;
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
