/*
 * On POSIX the program runs natively: never under Wine, the home from posix::HomeFolder, and a
 * Linux path comes back unchanged.
 */
#include "library/platform/linux_host.h"

#include "library/platform/posix_paths.h"

namespace tolvane {

bool SystemLinuxHost::UnderWine() const { return false; }

std::optional<std::wstring> SystemLinuxHost::HomeFolder() const { return posix::HomeFolder(); }

std::optional<std::wstring> SystemLinuxHost::FileSystemPath(const std::wstring& linuxPath) const {
  return linuxPath;
}

}  // namespace tolvane
