#pragma once

// Long work (an install, a switch of many mods) on a thread of its own, one
// at a time, so that the dialog answers, paints and shows progress
// throughout. The dialog's thread gathers what the work needs and starts
// it; the work does file work only and returns one outcome, which the
// dialog takes when it gets kWorkEndedMessage. The work's one blocking call
// to the dialog's thread is a question it must ask mid-way (ShowMessage).
// The dialog's thread never waits for the worker but at its end.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "library/window_seams.h"
#include "library/work_monitor.h"
#include "library/work_outcome.h"

namespace tolvane {

// Where long work stands, for the dialog to show.
struct WorkProgress {
  std::wstring label;  // what it works on
  std::size_t number = 0;
  std::size_t count = 0;
  std::uint64_t done = 0;   // units of it done
  std::uint64_t total = 0;  // units of it in all

  static constexpr int kPermille = 1000;
  // How far it is, in thousandths.
  int Permille() const {
    if (total == 0) return 0;
    return static_cast<int>(static_cast<long double>(done) * kPermille / static_cast<long double>(total));
  }
};

class WorkRunner final : public WorkMonitor, public MessageBoxOwner {
 public:
  // The work: file work only, on the worker; it asks its questions of the
  // second argument.
  using Work = std::function<WorkOutcome(WorkMonitor& monitor, MessageBoxOwner& questions)>;

  WorkRunner() = default;
  WorkRunner(const WorkRunner&) = delete;
  WorkRunner& operator=(const WorkRunner&) = delete;
  ~WorkRunner() override;

  // `boxes`: the dialog's own pointer to the window that shows its message
  // boxes (the real one, or a test's), read on the dialog's thread at each
  // question.
  void Attach(HWND dialog, DialogWindow* const& boxes);

  // From Start until Finish.
  bool Running() const { return thread_.joinable(); }
  // Runs `work` on a thread of its own; `what` names it in a failure message
  // ("the install"). False while other work runs.
  bool Start(std::wstring what, Work work);
  // Asks the work to stop at its next entry, archive or mod.
  void RequestStop() { stopRequested_ = true; }
  // On kWorkEndedMessage: the thread has nothing left to do; this waits for
  // its end and gives the work's outcome, or nullopt when the work failed
  // (the failure boundary has told of it).
  std::optional<WorkOutcome> Finish();
  WorkProgress Current() const;
  // The dialog's handler of kAskOnDialogThreadMessage: asks the question
  // the work waits on. A message of that number from elsewhere asks nothing.
  void OnAskMessage(LPARAM lParam);
  // The blocking calls the work has made to the dialog's thread so far.
  std::size_t BlockingCalls() const { return blockingCalls_; }

  bool StopRequested() const override { return stopRequested_; }
  void ItemBegun(const std::wstring& label, std::size_t number, std::size_t count) override;
  void Advanced(std::uint64_t done, std::uint64_t total) override;
  // On the worker: the question asked on the dialog's thread, its answer
  // returned once the player gave it. Throws what asking threw there.
  int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) override;

 private:
  struct Question {
    const std::wstring& text;
    const std::wstring& caption;
    unsigned style;
    int answer = 0;
    bool asked = false;
    std::exception_ptr failure;
  };

  void Run(const Work& work);

  HWND dialog_ = nullptr;
  DialogWindow* const* boxes_ = nullptr;
  std::wstring what_;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  std::atomic<Question*> pending_{nullptr};
  std::atomic<std::size_t> blockingCalls_{0};
  mutable std::mutex mutex_;
  WorkProgress progress_;
  int shownPermille_ = -1;  // the position last posted, so that each step is posted once
  std::optional<WorkOutcome> outcome_;
};

}  // namespace tolvane
