/*
 * Hands a function to the dialog's thread with a blocking send and brings back whether it ran and
 * what it threw. Run publishes the work in pending_, and OnRunMessage runs only the message whose
 * lParam matches it.
 */
#include "ui/install/dialog_thread.h"

#include "ui/win32/private_messages.h"

namespace tolvane {

void DialogThread::Run(const std::function<void()>& work) {
  if (GetWindowThreadProcessId(dialog_, nullptr) == GetCurrentThreadId()) {
    work();
    return;
  }
  SentWork sent{work, false, nullptr};
  pending_ = &sent;
  SendMessageW(dialog_, kRunOnDialogThreadMessage, 0, reinterpret_cast<LPARAM>(&sent));
  pending_ = nullptr;
  if (sent.error) std::rethrow_exception(sent.error);
  // SendMessageW returns without calling the handler when the window is gone, so `ran` stays
  // false.
  if (!sent.ran) throw DialogGone();
}

// No exception may unwind through the system's code back to the sender.
void DialogThread::OnRunMessage(LPARAM lParam) {
  SentWork* sent = pending_;
  if (sent == nullptr || reinterpret_cast<LPARAM>(sent) != lParam) return;
  sent->ran = true;
  try {
    sent->work();
  } catch (...) {
    sent->error = std::current_exception();
  }
}

}  // namespace tolvane
