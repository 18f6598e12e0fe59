#include "dialog_harness.h"

namespace tolvane::testing {
namespace {

CTolvaneDlg* g_running = nullptr;
const std::function<void(CTolvaneDlg&)>* g_body = nullptr;
SentMessageRecorder* g_recorder = nullptr;
DialogAnswerer* g_answerer = nullptr;

void CALLBACK RunBody(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  CTolvaneDlg& dialog = *g_running;
  (*g_body)(dialog);
  if (IsWindow(dialog.GetSafeHwnd())) PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

BOOL CALLBACK MatchCaption(HWND window, LPARAM found) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  wchar_t kind[32] = {};
  GetClassNameW(window, kind, 32);
  auto* target = reinterpret_cast<std::pair<const std::wstring*, HWND>*>(found);
  if (*target->first == text && std::wstring(kind) == L"#32770" && IsWindowVisible(window)) {
    target->second = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

INT_PTR RunDialog(CTolvaneDlg& dialog, const std::function<void(CTolvaneDlg&)>& body) {
  g_running = &dialog;
  g_body = &body;
  SetTimer(nullptr, 0, 10, RunBody);
  const INT_PTR result = dialog.DoModal();
  g_running = nullptr;
  g_body = nullptr;
  return result;
}

void PumpUntil(const std::function<bool()>& done) {
  const ULONGLONG deadline = GetTickCount64() + 5000;
  while (!done() && GetTickCount64() < deadline) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(5);
  }
}

SentMessageRecorder::SentMessageRecorder(UINT message)
    : message_(message), hook_(SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId())) {
  g_recorder = this;
}

SentMessageRecorder::~SentMessageRecorder() {
  UnhookWindowsHookEx(hook_);
  g_recorder = nullptr;
}

LRESULT CALLBACK SentMessageRecorder::Hook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_recorder != nullptr && call->message == g_recorder->message_) {
    g_recorder->sent.push_back({call->hwnd, call->message, call->wParam});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

DialogAnswerer::DialogAnswerer(std::wstring caption, std::function<void(HWND)> answer)
    : caption_(std::move(caption)), answer_(std::move(answer)), timer_(SetTimer(nullptr, 0, 50, Poll)) {
  g_answerer = this;
}

DialogAnswerer::~DialogAnswerer() {
  KillTimer(nullptr, timer_);
  g_answerer = nullptr;
}

void CALLBACK DialogAnswerer::Poll(HWND, UINT, UINT_PTR, DWORD) {
  if (g_answerer == nullptr) return;
  std::pair<const std::wstring*, HWND> target{&g_answerer->caption_, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&target));
  if (target.second == nullptr) return;
  if (g_answerer->answered) {
    // The answer did not end the box: cancel it, so that the test fails
    // instead of waiting.
    if (++g_answerer->polls_ > 40) PostMessageW(target.second, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  g_answerer->answered = true;
  g_answerer->answer_(target.second);
}

}  // namespace tolvane::testing
