/*
 * Runs one install on its own thread and tells the dialog by messages that carry no data; the
 * dialog reads Current() under the mutex. Start resets the stop flag and the progress. The monitor
 * callbacks update progress_ from the worker, and Finish or the destructor joins the thread after
 * kInstallEndedMessage.
 */
#include "ui/install/install_worker.h"

#include "ui/win32/thread_setup.h"

namespace tolvane {

InstallWorker::~InstallWorker() {
  if (thread_.joinable()) thread_.join();
}

bool InstallWorker::Start(std::function<void(InstallMonitor&)> install) {
  // Running stays true until Finish joins, so a thread that ended but is not yet joined also
  // refuses a new install.
  if (Running()) return false;
  stopRequested_ = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_ = {};
    // -1 matches no position, so the first BytesWritten always posts.
    shownPermille_ = -1;
  }
  thread_ = std::thread([this, install = std::move(install)] { Work(install); });
  return true;
}

// An install that throws (no memory) ends there; the dialog takes over.
void InstallWorker::Work(const std::function<void(InstallMonitor&)>& install) {
  {
    // Scoped so that the apartment ends before the end message is posted.
    const win32::ComApartment apartment;  // the worker's own, for the shell's Recycle Bin calls
    try {
      install(*this);
    } catch (...) {
    }
  }
  PostMessageW(dialog_, kInstallEndedMessage, 0, 0);
}

void InstallWorker::Finish() {
  if (thread_.joinable()) thread_.join();
}

InstallProgress InstallWorker::Current() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return progress_;
}

void InstallWorker::ArchiveBegun(const std::wstring& label, std::size_t number, std::size_t count) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_ = {label, number, count, 0, 0};
    shownPermille_ = 0;
  }
  PostMessageW(dialog_, kInstallProgressMessage, 0, 0);
}

// Thousands of entries a second: the dialog hears of each visible step only.
void InstallWorker::BytesWritten(std::uint64_t written, std::uint64_t total) {
  bool post = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_.written = written;
    progress_.total = total;
    const int permille = progress_.Permille();
    // For example, 300 of 1200 bytes is 250; later writes post again only once the value leaves
    // 250.
    post = permille != shownPermille_;
    shownPermille_ = permille;
  }
  if (post) PostMessageW(dialog_, kInstallProgressMessage, 0, 0);
}

void InstallWorker::WorkEnded() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    progress_.workEnded = true;
  }
  SendMessageW(dialog_, kInstallProgressMessage, 0, 0);
}

}  // namespace tolvane
