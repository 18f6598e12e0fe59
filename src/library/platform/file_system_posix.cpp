#include "library/platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>

#include "library/file_system_faults.h"
#include "library/platform/posix_handles.h"
#include "library/platform/posix_paths.h"

namespace tolvane {
namespace {

using posix::DirHandle;

std::optional<struct stat> LinkStatus(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return std::nullopt;
  return info;
}

bool IsFolderAt(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// rename(2) that fails when anything stands at the destination. Where the
// file system lacks RENAME_NOREPLACE the caller's check has to do.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  return rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::wstring& folder) {
  std::vector<FolderEntry> entries;
  const std::optional<std::string> resolved = posix::ResolvePath(folder);
  if (!resolved) return entries;
  DirHandle dir(opendir(resolved->c_str()));
  if (!dir) return entries;
  while (const dirent* entry = readdir(dir.get())) {
    std::optional<std::wstring> name = posix::WindowsVisibleName(entry->d_name);
    if (!name) continue;
    const std::string child = *resolved + "/" + entry->d_name;
    const std::optional<struct stat> info = LinkStatus(child);
    if (!info) continue;
    const bool isLink = S_ISLNK(info->st_mode);
    const bool isFolder = isLink ? IsFolderAt(child) : S_ISDIR(info->st_mode);
    entries.push_back({std::move(*name), isFolder, isLink});
  }
  return entries;
}

bool PathExists(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  return resolved && LinkStatus(*resolved);
}

bool IsFolder(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  return resolved && IsFolderAt(*resolved);
}

bool IsLink(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  if (!resolved) return false;
  const std::optional<struct stat> info = LinkStatus(*resolved);
  return info && S_ISLNK(info->st_mode);
}

bool CreateFolder(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  if (!resolved || LinkStatus(*resolved)) return false;
  return mkdir(resolved->c_str(), 0777) == 0;
}

bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) {
  FileSystemChanges();
  const std::optional<std::string> source = posix::ResolvePath(from);
  const std::optional<std::string> target = posix::ResolvePath(to);
  if (!source || !target || !LinkStatus(*source) || LinkStatus(*target)) return false;
  return RenameNoReplace(*source, *target);
}

bool MoveFileReplacing(const std::wstring& from, const std::wstring& to) {
  FileSystemChanges();
  const std::optional<std::string> source = posix::ResolvePath(from);
  const std::optional<std::string> target = posix::ResolvePath(to);
  if (!source || !target) return false;
  const std::optional<struct stat> existing = LinkStatus(*target);
  if (existing && S_ISDIR(existing->st_mode)) return false;
  return rename(source->c_str(), target->c_str()) == 0;
}

// unlink(2) asks only the folder's permissions; as on Windows, a read-only
// file stays. A link has no write permission of its own to go by.
bool DeleteFileAt(const std::wstring& path) {
  if (!FileSystemMayDelete(path)) return false;
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  if (!resolved) return false;
  const std::optional<struct stat> info = LinkStatus(*resolved);
  if (!info || S_ISDIR(info->st_mode)) return false;
  if (!S_ISLNK(info->st_mode) && posix::IsReadOnly(*resolved, info->st_mode)) return false;
  return unlink(resolved->c_str()) == 0;
}

bool RemoveEmptyFolder(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  return resolved && rmdir(resolved->c_str()) == 0;
}

bool RemoveLink(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  if (!resolved) return false;
  const std::optional<struct stat> info = LinkStatus(*resolved);
  return info && S_ISLNK(info->st_mode) && unlink(resolved->c_str()) == 0;
}

std::optional<std::uint64_t> FreeSpaceAt(const std::wstring& folder) {
  const std::optional<std::string> resolved = posix::ResolvePath(folder);
  struct statvfs volume;
  if (!resolved || statvfs(resolved->c_str(), &volume) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
}

}  // namespace tolvane
