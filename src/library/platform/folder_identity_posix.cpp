#include "library/platform/folder_identity.h"

#include <sys/stat.h>

#include "library/platform/posix_paths.h"

namespace tolvane {

// Device and inode name a folder exactly, also across bind mounts, where a
// resolved path would not.
std::optional<FolderIdentity> IdentifyFolder(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  struct stat info;
  if (!resolved || stat(resolved->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return FolderIdentity(std::to_wstring(info.st_dev) + L":" + std::to_wstring(info.st_ino));
}

}  // namespace tolvane
