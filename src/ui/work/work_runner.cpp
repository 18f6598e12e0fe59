#include "ui/work/work_runner.h"

#include <stdexcept>

#include "ui/win32/failure_boundary.h"
#include "ui/win32/private_messages.h"
#include "ui/win32/thread_setup.h"

namespace tolvane {

// The dialog waits for the work's end before it closes; a runner that goes
// with its thread still running (the process ends) waits here.
WorkRunner::~WorkRunner() {
  if (thread_.joinable()) thread_.join();
}

void WorkRunner::Attach(HWND dialog, DialogWindow* const& boxes) {
  dialog_ = dialog;
  boxes_ = &boxes;
}

bool WorkRunner::Start(std::wstring what, Work work) {
  if (Running()) return false;
  stopRequested_ = false;
  what_ = std::move(what);
  outcome_.reset();
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_ = {};
    shownPermille_ = -1;
  }
  thread_ = std::thread([this, work = std::move(work)] { Run(work); });
  return true;
}

// Work that throws ends there, with its failure told; the dialog's end
// handler still rebuilds, so that what it did is listed.
void WorkRunner::Run(const Work& work) {
  {
    const win32::ComApartment apartment;  // the worker's own, for the shell's Recycle Bin calls
    outcome_ = win32::GuardedCall(L"the worker", what_, std::optional<WorkOutcome>(),
                                  [&] { return std::optional<WorkOutcome>(work(*this, *this)); });
  }
  PostMessageW(dialog_, kWorkEndedMessage, 0, 0);
}

std::optional<WorkOutcome> WorkRunner::Finish() {
  if (thread_.joinable()) thread_.join();
  return std::move(outcome_);
}

WorkProgress WorkRunner::Current() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

void WorkRunner::ItemBegun(const std::wstring& label, std::size_t number, std::size_t count) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_ = {label, number, count, 0, 0};
    shownPermille_ = 0;
  }
  PostMessageW(dialog_, kWorkProgressMessage, 0, 0);
}

// Thousands of entries a second: the dialog hears of each visible step only.
void WorkRunner::Advanced(std::uint64_t done, std::uint64_t total) {
  bool post = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_.done = done;
    progress_.total = total;
    const int permille = progress_.Permille();
    post = permille != shownPermille_;
    shownPermille_ = permille;
  }
  if (post) PostMessageW(dialog_, kWorkProgressMessage, 0, 0);
}

int WorkRunner::ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) {
  Question question{text, caption, style, 0, false, nullptr};
  ++blockingCalls_;
  pending_ = &question;
  SendMessageW(dialog_, kAskOnDialogThreadMessage, 0, reinterpret_cast<LPARAM>(&question));
  pending_ = nullptr;
  if (question.failure) std::rethrow_exception(question.failure);
  if (!question.asked) throw std::runtime_error("the dialog is gone");
  return question.answer;
}

// No exception may unwind through the system's code back to the sender: it
// goes back to the work, which fails at its own boundary.
void WorkRunner::OnAskMessage(LPARAM lParam) {
  Question* question = pending_;
  if (question == nullptr || reinterpret_cast<LPARAM>(question) != lParam) return;
  question->asked = true;
  try {
    question->answer = (*boxes_)->ShowMessage(question->text, question->caption, question->style);
  } catch (...) {
    win32::LogFailure(L"a question of the worker", std::current_exception());
    question->failure = std::current_exception();
  }
}

}  // namespace tolvane
