#pragma once

// Runs the real main dialog modally and a test's body inside its message
// loop; the dialog is then closed by Cancel unless the body ended it.

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/win32/handles.h"
#include "ui/dialog/tolvane_dlg.h"

namespace tolvane::testing {

// The dialog's result; the body ran once the dialog had shown.
INT_PTR RunDialog(CTolvaneDlg& dialog, const std::function<void(CTolvaneDlg&)>& body);

// Lets the thread's messages be handled until `done` is true or a bound of
// a few seconds has passed (never an assertion on time).
void PumpUntil(const std::function<bool()>& done);
// Handles every message already queued, the ones they post in turn too.
void PumpPending();

// Records the messages sent to windows of this thread while it lives, with
// the cursor shown at that moment.
class SentMessageRecorder {
 public:
  struct Sent {
    HWND window;
    UINT message;
    WPARAM wParam;
    HCURSOR cursor;
  };
  explicit SentMessageRecorder(UINT message) : SentMessageRecorder(std::vector<UINT>{message}) {}
  explicit SentMessageRecorder(std::vector<UINT> messages);
  SentMessageRecorder(const SentMessageRecorder&) = delete;
  SentMessageRecorder& operator=(const SentMessageRecorder&) = delete;
  ~SentMessageRecorder();
  std::vector<Sent> sent;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  std::vector<UINT> messages_;
  win32::HookHandle hook_;
};

// Answers the next dialog box of this thread with `caption`: `answer`
// runs on it once it shows (it must end the box). Several answerers may wait
// at once. No box is ever left waiting: one that the answer did not end, or
// any box of the thread while the awaited one never shows, is ended by the
// answerer after a bound of a few seconds, and the test sees `answered`.
class DialogAnswerer {
 public:
  DialogAnswerer(std::wstring caption, std::function<void(HWND)> answer);
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;
  ~DialogAnswerer();
  bool answered = false;

 private:
  static void CALLBACK Poll(HWND, UINT, UINT_PTR timer, DWORD);
  void PollOnce();
  std::wstring caption_;
  std::function<void(HWND)> answer_;
  UINT_PTR timer_;
  int polls_ = 0;
};

// A key pressed in `window` with `modifiers` (VK_CONTROL, VK_SHIFT) held, as
// the thread's keyboard state shows them while the key's message is
// handled; the thread's messages are handled before the modifiers go.
void PressWithModifiers(HWND window, WORD key, std::initializer_list<BYTE> modifiers);

// Ends a dialog box as its Cancel, No or OK button would, the first it has.
void EndBox(HWND box);

// Types `path` into an open file dialog's name field and presses its OK
// button (Wine and Windows both keep the field as control cmb13, or edt1 in
// older templates).
void PickInFileDialog(HWND fileDialog, const std::wstring& path);

}  // namespace tolvane::testing
