#pragma once

// One install at a time on a thread of its own, so that the dialog answers,
// paints and shows progress throughout; followed and stopped from the
// dialog's thread, which never waits for it.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "library/install_monitor.h"
#include "ui/win32/private_messages.h"

namespace tolvane {

// Where an install stands, for the dialog to show.
struct InstallProgress {
  std::wstring label;  // the archive being installed
  std::size_t number = 0;
  std::size_t count = 0;
  std::uint64_t written = 0;  // bytes of it written
  std::uint64_t total = 0;    // bytes of it to write
  bool workEnded = false;     // only the install's message and the rebuild remain

  static constexpr int kPermille = 1000;
  // How far it is, in thousandths.
  int Permille() const {
    if (total == 0) return 0;
    return static_cast<int>(static_cast<long double>(written) * kPermille / static_cast<long double>(total));
  }
};

class InstallWorker final : public InstallMonitor {
 public:
  InstallWorker() = default;
  InstallWorker(const InstallWorker&) = delete;
  InstallWorker& operator=(const InstallWorker&) = delete;
  ~InstallWorker() override;

  void Attach(HWND dialog) { dialog_ = dialog; }

  // From Start until Finish.
  bool Running() const { return thread_.joinable(); }
  // Runs `install` on a thread of its own; once it returned (or threw), the
  // dialog gets kInstallEndedMessage. False while another install runs.
  bool Start(std::function<void(InstallMonitor&)> install);
  // Asks the install to stop at its next entry or archive.
  void RequestStop() { stopRequested_ = true; }
  // On kInstallEndedMessage: the thread has nothing left to do; this waits for
  // its end.
  void Finish();
  InstallProgress Current() const;

  bool StopRequested() const override { return stopRequested_; }
  void ArchiveBegun(const std::wstring& label, std::size_t number, std::size_t count) override;
  void BytesWritten(std::uint64_t written, std::uint64_t total) override;
  // Sent, not posted: the dialog hides the progress before the install's
  // message shows.
  void WorkEnded() override;

 private:
  void Work(const std::function<void(InstallMonitor&)>& install);

  HWND dialog_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stopRequested_{false};
  mutable std::mutex mutex_;
  InstallProgress progress_;
  int shownPermille_ = -1;  // the position last posted, so that each step is posted once
};

}  // namespace tolvane
