#include "dialog_harness.h"

#include <algorithm>

namespace tolvane::testing {
namespace {

CTolvaneDlg* g_running = nullptr;
const std::function<void(CTolvaneDlg&)>* g_body = nullptr;
int g_ticks = 0;
SentMessageRecorder* g_recorder = nullptr;
std::vector<DialogAnswerer*> g_answerers;

// Polls at this interval; a box is ended after these many polls.
constexpr UINT kPollMs = 50;
constexpr int kPollsAfterAnswer = 40;
constexpr int kPollsUntilShown = 200;

void EndOwnedBoxes();

// An install that the body left running ends before the dialog: boxes it
// shows meanwhile are closed unanswered.
void FinishInstalls(const CTolvaneDlg& dialog) {
  while (dialog.InstallPending()) {
    EndOwnedBoxes();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(kPollMs);
  }
}

// The body runs once the dialog shows (a modal dialog shows when its loop
// first runs idle) and no box of it is open (work started at once may ask
// first: a body run inside that box's loop could never let it end), or
// after a bound, so that the dialog never waits.
void CALLBACK RunBody(HWND, UINT, UINT_PTR timer, DWORD) {
  constexpr int kTicksUntilShown = 500;
  CTolvaneDlg& dialog = *g_running;
  const bool ready = IsWindowVisible(dialog.GetSafeHwnd()) && IsWindowEnabled(dialog.GetSafeHwnd());
  if (!ready && ++g_ticks < kTicksUntilShown) return;
  KillTimer(nullptr, timer);
  (*g_body)(dialog);
  FinishInstalls(dialog);
  if (IsWindow(dialog.GetSafeHwnd())) PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

bool IsShownDialogBox(HWND window) {
  wchar_t kind[32] = {};
  GetClassNameW(window, kind, 32);
  return std::wstring(kind) == L"#32770" && IsWindowVisible(window);
}

BOOL CALLBACK MatchCaption(HWND window, LPARAM found) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  auto* target = reinterpret_cast<std::pair<const std::wstring*, HWND>*>(found);
  if (*target->first == text && IsShownDialogBox(window)) {
    target->second = window;
    return FALSE;
  }
  return TRUE;
}

// Every box that a modal operation of the dialog shows has an owner; the
// main dialog has none.
BOOL CALLBACK EndOwnedBox(HWND window, LPARAM) {
  if (IsShownDialogBox(window) && GetWindow(window, GW_OWNER) != nullptr) EndBox(window);
  return TRUE;
}

void EndOwnedBoxes() { EnumThreadWindows(GetCurrentThreadId(), EndOwnedBox, 0); }

}  // namespace

INT_PTR RunDialog(CTolvaneDlg& dialog, const std::function<void(CTolvaneDlg&)>& body) {
  g_running = &dialog;
  g_body = &body;
  g_ticks = 0;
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

SentMessageRecorder::SentMessageRecorder(std::vector<UINT> messages)
    : messages_(std::move(messages)), hook_(SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId())) {
  g_recorder = this;
}

SentMessageRecorder::~SentMessageRecorder() {
  hook_.reset();
  g_recorder = nullptr;
}

LRESULT CALLBACK SentMessageRecorder::Hook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_recorder != nullptr &&
      std::find(g_recorder->messages_.begin(), g_recorder->messages_.end(), call->message) !=
          g_recorder->messages_.end()) {
    g_recorder->sent.push_back({call->hwnd, call->message, call->wParam, GetCursor()});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

DialogAnswerer::DialogAnswerer(std::wstring caption, std::function<void(HWND)> answer)
    : caption_(std::move(caption)), answer_(std::move(answer)), timer_(SetTimer(nullptr, 0, kPollMs, Poll)) {
  g_answerers.push_back(this);
}

DialogAnswerer::~DialogAnswerer() {
  KillTimer(nullptr, timer_);
  g_answerers.erase(std::find(g_answerers.begin(), g_answerers.end(), this));
}

void CALLBACK DialogAnswerer::Poll(HWND, UINT, UINT_PTR timer, DWORD) {
  for (DialogAnswerer* answerer : g_answerers) {
    if (answerer->timer_ == timer) return answerer->PollOnce();
  }
}

void DialogAnswerer::PollOnce() {
  std::pair<const std::wstring*, HWND> target{&caption_, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchCaption, reinterpret_cast<LPARAM>(&target));
  ++polls_;
  if (target.second == nullptr) {
    // Another box in its place would wait for ever: end it, the test fails.
    if (!answered && polls_ == kPollsUntilShown) EndOwnedBoxes();
    return;
  }
  if (!answered) {
    answered = true;
    polls_ = 0;
    answer_(target.second);
    return;
  }
  // The answer did not end the box: end it, so that the test fails instead of waiting.
  if (polls_ == kPollsAfterAnswer) EndBox(target.second);
}

void PumpPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void PressWithModifiers(HWND window, WORD key, std::initializer_list<BYTE> modifiers) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  for (const BYTE modifier : modifiers) keys[modifier] = 0x80;
  SetKeyboardState(keys);
  PostMessageW(window, WM_KEYDOWN, key, 1);
  PumpPending();
  for (const BYTE modifier : modifiers) keys[modifier] = 0;
  SetKeyboardState(keys);
}

void EndBox(HWND box) {
  for (int id : {IDCANCEL, IDNO, IDOK}) {
    if (GetDlgItem(box, id) != nullptr) {
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
      return;
    }
  }
  PostMessageW(box, WM_CLOSE, 0, 0);
}

void PickInFileDialog(HWND fileDialog, const std::wstring& path) {
  constexpr int kNameCombo = 0x47C;  // cmb13
  constexpr int kNameEdit = 0x480;   // edt1
  HWND name = GetDlgItem(fileDialog, kNameCombo);
  if (name == nullptr) name = GetDlgItem(fileDialog, kNameEdit);
  SetWindowTextW(name, path.c_str());
  PostMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

}  // namespace tolvane::testing
