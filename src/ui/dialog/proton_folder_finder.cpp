/*
 * Runs FindProtonGameFolders once on its own thread and keeps the result under a mutex. A posted
 * message tells the window's thread to collect it with TakeResult, and the destructor joins the
 * thread.
 */
#include "ui/dialog/proton_folder_finder.h"

#include <utility>

#include "ui/win32/failure_boundary.h"
#include "ui/win32/private_messages.h"

namespace tolvane {
namespace {

// A search that fails finds nothing; its failure is logged and told, as
// every failure of the program is.
std::vector<ProtonGameFolder> SearchGuarded(const LinuxHost& host) noexcept {
  return win32::GuardedCall(L"the search for Proton game folders", L"the search for Steam's Proton folders",
                            std::vector<ProtonGameFolder>(), [&] { return FindProtonGameFolders(host); });
}

}  // namespace

ProtonFolderFinder::~ProtonFolderFinder() {
  if (thread_.joinable()) thread_.join();
}

void ProtonFolderFinder::Start(HWND window, const LinuxHost& host) {
  // While the thread is joinable, even once finished, Start does nothing, so one object searches
  // once.
  if (thread_.joinable()) return;
  thread_ = std::thread([this, window, &host] {
    std::vector<ProtonGameFolder> found = SearchGuarded(host);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      result_ = std::move(found);
    }
    // The result is stored before the post, so a TakeResult answering the message finds it.
    PostMessageW(window, kProtonFoldersFoundMessage, 0, 0);
  });
}

std::optional<std::vector<ProtonGameFolder>> ProtonFolderFinder::TakeResult() {
  const std::lock_guard<std::mutex> lock(mutex_);
  // nullopt is left behind, so a second take returns nullopt.
  return std::exchange(result_, std::nullopt);
}

}  // namespace tolvane
