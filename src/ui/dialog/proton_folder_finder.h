#pragma once

// The search for Steam's Proton game folders, on a thread of its own, so
// that a slow or unmounted library never holds up the window.

#include <windows.h>

#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "library/platform/linux_host.h"
#include "library/proton_game_folders.h"

namespace tolvane {

// The dialog's timer that ends the wait of archives named at start for the
// search's result.
inline constexpr UINT_PTR kProtonWaitTimer = 3;

class ProtonFolderFinder {
 public:
  ProtonFolderFinder() = default;
  ProtonFolderFinder(const ProtonFolderFinder&) = delete;
  ProtonFolderFinder& operator=(const ProtonFolderFinder&) = delete;
  // Waits for the search: it only reads, and ends on its own.
  ~ProtonFolderFinder();

  // Searches once with `host`, which must outlive this object, and posts
  // kProtonFoldersFoundMessage to `window` when the result is ready. A
  // search that fails finds nothing, and is reported as every failure is.
  void Start(HWND window, const LinuxHost& host);
  // The result, once; nullopt before it is ready and after it was taken.
  std::optional<std::vector<ProtonGameFolder>> TakeResult();

 private:
  std::mutex mutex_;
  std::optional<std::vector<ProtonGameFolder>> result_;
  std::thread thread_;  // last: it ends before the rest goes
};

}  // namespace tolvane
