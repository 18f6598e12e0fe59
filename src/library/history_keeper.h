#pragma once

// The undo history of a running program: read once from the game folder,
// changed on the dialog's thread, and written after every change by a
// thread of its own, so that a history of megabytes never holds the dialog
// up. Writes keep their order; a change made while a write runs is written
// after it (only the latest history is written then). The last write ends
// before the keeper goes.

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "library/switch_history.h"

namespace tolvane {

class HistoryKeeper {
 public:
  // Reads the history of `gameFolder`; nullopt: there is no game folder,
  // and the history is neither read nor written.
  explicit HistoryKeeper(std::optional<std::wstring> gameFolder);
  HistoryKeeper(const HistoryKeeper&) = delete;
  HistoryKeeper& operator=(const HistoryKeeper&) = delete;
  ~HistoryKeeper();

  const SwitchHistory& History() const { return history_; }
  // Records a step (SwitchHistory::Record) and has the file written.
  void Record(SwitchStep step);
  // Removes the latest step, once undone, and has the file written.
  void RemoveLatest();
  // Waits until every change so far is on the disk (or failed to get there).
  void Flush();

 private:
  void Write();
  void WriteLoop();

  std::optional<std::wstring> gameFolder_;
  SwitchHistory history_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<SwitchHistory> pending_;  // the latest history not written yet
  bool writing_ = false;
  bool ending_ = false;
  std::thread writer_;
};

}  // namespace tolvane
