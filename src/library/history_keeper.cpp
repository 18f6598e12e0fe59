/*
 * Keeps the undo history in memory and writes it to the game folder on a background thread. Each
 * change copies the whole history into a single pending slot; the writer takes the latest copy and
 * writes it outside the lock. Flush waits until nothing is pending or being written. Without a
 * game folder no thread starts and nothing is written.
 */
#include "library/history_keeper.h"

#include "library/debug_lines.h"
#include "library/switch_history_file.h"

namespace tolvane {

HistoryKeeper::HistoryKeeper(std::optional<std::wstring> gameFolder) : gameFolder_(std::move(gameFolder)) {
  if (!gameFolder_) return;
  HistoryRead read = ReadSwitchHistory(*gameFolder_);
  if (read.damaged) WriteDebugLine(L"Undo history: the file was damaged; the steps before the damage are kept");
  history_ = std::move(read.history);
  // Started only after history_ holds what was read.
  writer_ = std::thread([this] { WriteLoop(); });
}

HistoryKeeper::~HistoryKeeper() {
  if (!writer_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so the writer cannot miss it between its check and its wait.
    ending_ = true;
  }
  changed_.notify_all();
  writer_.join();
}

void HistoryKeeper::Record(SwitchStep step) {
  history_.Record(std::move(step));
  Write();
}

void HistoryKeeper::RemoveLatest() {
  history_.RemoveLatest();
  Write();
}

void HistoryKeeper::Write() {
  if (!writer_.joinable()) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Only the newest copy is kept: changes made faster than the writer overwrite the older
    // pending copy, so several changes may go out in one write.
    pending_ = history_;
  }
  changed_.notify_all();
}

void HistoryKeeper::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Without a writer pending_ is never set, so this returns at once.
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

// What is pending when the keeper ends is still written: a change must
// never be lost to the program's closing.
void HistoryKeeper::WriteLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || ending_; });
    // Reached with nothing pending only once ending_ is set, so any pending history is written
    // before the loop quits.
    if (!pending_) return;
    const SwitchHistory history = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    // Unlocked during the write so that Record, RemoveLatest and Flush's check do not wait on the
    // disk.
    lock.unlock();
    const FileChange written = WriteSwitchHistory(*gameFolder_, history);
    if (!written.done) WriteDebugLine(L"Undo history: not written: " + written.problem);
    lock.lock();
    writing_ = false;
    // Wakes Flush, which also waits for writing_ to clear.
    changed_.notify_all();
  }
}

}  // namespace tolvane
