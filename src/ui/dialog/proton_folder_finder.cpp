#include "ui/dialog/proton_folder_finder.h"

#include <exception>
#include <utility>

#include "ui/win32/failure_boundary.h"
#include "ui/win32/private_messages.h"

namespace tolvane {
namespace {

// The player did not ask for the search: a failure goes to the log only.
std::vector<ProtonGameFolder> SearchLogged(const LinuxHost& host) noexcept {
  try {
    return FindProtonGameFolders(host);
  } catch (...) {
    win32::LogFailure(L"the search for Proton game folders", std::current_exception());
    return {};
  }
}

}  // namespace

ProtonFolderFinder::~ProtonFolderFinder() {
  if (thread_.joinable()) thread_.join();
}

void ProtonFolderFinder::Start(HWND window, const LinuxHost& host) {
  if (thread_.joinable()) return;
  thread_ = std::thread([this, window, &host] {
    std::vector<ProtonGameFolder> found = SearchLogged(host);
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      result_ = std::move(found);
    }
    PostMessageW(window, kProtonFoldersFoundMessage, 0, 0);
  });
}

std::optional<std::vector<ProtonGameFolder>> ProtonFolderFinder::TakeResult() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(result_, std::nullopt);
}

}  // namespace tolvane
