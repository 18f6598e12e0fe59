#pragma once

// Work that a worker thread hands to the dialog's thread with a blocking
// send: the dialog's thread runs it between its own messages, also inside a
// modal loop, and the worker goes on once it ran. The dialog's thread never
// waits for the worker.

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>
#include <stdexcept>

namespace tolvane {

struct DialogGone : std::runtime_error {
  DialogGone() : std::runtime_error("the dialog is gone") {}
};

class DialogThread {
 public:
  void Attach(HWND dialog) { dialog_ = dialog; }

  // Runs `work` on the dialog's thread and returns once it ran; what it
  // throws is thrown here, and so is DialogGone when the dialog is no more.
  // On the dialog's thread, it just runs it. One worker at a time.
  void Run(const std::function<void()>& work);

  // The dialog's handler of kRunOnDialogThreadMessage. Only the work that Run is waiting
  // for runs: a message of that number from elsewhere carries no work.
  void OnRunMessage(LPARAM lParam);

 private:
  struct SentWork {
    const std::function<void()>& work;
    bool ran = false;
    std::exception_ptr error;
  };

  HWND dialog_ = nullptr;
  std::atomic<SentWork*> pending_{nullptr};
};

}  // namespace tolvane
