#pragma once

// Runs the real main dialog modally and a test's body inside its message
// loop; the dialog is then closed by Cancel unless the body ended it.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/tolvane_dlg.h"

namespace tolvane::testing {

// The dialog's result; the body ran once the dialog had initialised.
INT_PTR RunDialog(CTolvaneDlg& dialog, const std::function<void(CTolvaneDlg&)>& body);

// Lets the thread's messages be handled until `done` is true or a bound of
// a few seconds has passed (never an assertion on time).
void PumpUntil(const std::function<bool()>& done);

// Records the messages sent to windows of this thread while it lives.
class SentMessageRecorder {
 public:
  struct Sent {
    HWND window;
    UINT message;
    WPARAM wParam;
  };
  explicit SentMessageRecorder(UINT message);
  SentMessageRecorder(const SentMessageRecorder&) = delete;
  SentMessageRecorder& operator=(const SentMessageRecorder&) = delete;
  ~SentMessageRecorder();
  std::vector<Sent> sent;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  UINT message_;
  HHOOK hook_;
};

// Answers the next dialog box of this thread with `caption`: `answer`
// runs on it once it shows (it must end the box).
class DialogAnswerer {
 public:
  DialogAnswerer(std::wstring caption, std::function<void(HWND)> answer);
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;
  ~DialogAnswerer();
  bool answered = false;

 private:
  static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD);
  std::wstring caption_;
  std::function<void(HWND)> answer_;
  UINT_PTR timer_;
  int polls_ = 0;
};

}  // namespace tolvane::testing
