#include "library/platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "library/file_system_faults.h"
#include "library/platform/posix_handles.h"
#include "library/platform/posix_paths.h"
#include "library/platform/system_error.h"

namespace tolvane {
namespace {

using posix::DirHandle;
using posix::FileDescriptor;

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

std::wstring ErrorText() { return SystemErrorText(static_cast<unsigned long>(errno)); }

// The system's own failure for an injected fault, as if it had happened.
bool Failing(ReplaceStep step, int error) {
  if (FileSystemMayReplaceAt(step)) return false;
  errno = error;
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  // A short write: part of the bytes reach the disk, then it is full.
  const bool shortWrite = Failing(ReplaceStep::kWrite, ENOSPC);
  if (shortWrite) bytes = bytes.substr(0, bytes.size() / 2);
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  if (shortWrite) errno = ENOSPC;
  return !shortWrite;
}

// Where a replacement goes: the resolved path or, for a link, the file it
// names, so that the rename replaces that file and the link stays. The new
// file lies beside it, found like every other name.
struct ReplacementPaths {
  std::string target;
  std::string fresh;
};

std::optional<ReplacementPaths> PathsOfReplacement(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  const std::optional<std::string> fresh = posix::ResolvePath(path + L".new");
  if (!resolved || !fresh) return std::nullopt;
  const std::optional<struct stat> info = LinkStatus(*resolved);
  if (!info || !S_ISLNK(info->st_mode)) return ReplacementPaths{*resolved, *fresh};
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(resolved->c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return ReplacementPaths{real.get(), std::string(real.get()) + ".new"};
}

// The new content of a file, written beside it and renamed over it, so that
// the file is at every moment either as it was or wholly new. Removed again
// unless it took the file's place.
class Replacement {
 public:
  explicit Replacement(ReplacementPaths paths) : paths_(std::move(paths)) {}
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();
  // `mode`: the permissions of the file replaced; a new file gets the
  // process's default ones. False with errno set.
  bool Commit(std::string_view bytes, std::optional<mode_t> mode);

 private:
  bool Create();
  ReplacementPaths paths_;
  FileDescriptor file_;
  bool created_ = false;
};

Replacement::~Replacement() {
  const int error = errno;
  file_.reset();
  if (created_) unlink(paths_.fresh.c_str());
  errno = error;
}

// A file left by an earlier write that did not end goes first; O_NOFOLLOW
// and O_EXCL keep a link put in its place from steering the write.
bool Replacement::Create() {
  const std::optional<struct stat> leftover = LinkStatus(paths_.fresh);
  if (leftover && !S_ISDIR(leftover->st_mode)) unlink(paths_.fresh.c_str());
  if (Failing(ReplaceStep::kCreate, EACCES)) return false;
  file_.reset(open(paths_.fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  created_ = file_.valid();
  return created_;
}

bool Replacement::Commit(std::string_view bytes, std::optional<mode_t> mode) {
  if (!Create()) return false;
  if (mode && fchmod(file_.get(), *mode & 07777) != 0) return false;
  if (!WriteAll(file_.get(), bytes)) return false;
  if (Failing(ReplaceStep::kFlush, EIO) || fsync(file_.get()) != 0 || !posix::CloseReporting(file_))
    return false;
  if (Failing(ReplaceStep::kReplace, EBUSY) || rename(paths_.fresh.c_str(), paths_.target.c_str()) != 0)
    return false;
  created_ = false;
  return true;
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

// O_NONBLOCK: a FIFO in the file's place would block the open until a writer
// came; opened at once, it is then refused as not a regular file.
WholeFile ReadWholeFile(const std::wstring& path) {
  WholeFile whole;
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  const FileDescriptor fd(resolved ? open(resolved->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                                   : -1);
  if (!fd) {
    if (!resolved || errno == ENOENT || errno == ENOTDIR) whole.state = WholeFile::State::kMissing;
    whole.problem = resolved ? ErrorText() : SystemErrorText(ENOENT);
    return whole;
  }
  struct stat info;
  if (fstat(fd.get(), &info) != 0) {
    whole.problem = ErrorText();
    return whole;
  }
  if (!S_ISREG(info.st_mode)) {
    whole.problem = SystemErrorText(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    return whole;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      whole.problem = ErrorText();
      return whole;
    }
    whole.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  whole.state = WholeFile::State::kRead;
  return whole;
}

// A rename would get past the file's own permissions: a read-only file is
// left alone, as Windows leaves it.
FileChange ReplaceFileWhole(const std::wstring& path, std::string_view bytes) {
  FileSystemChanges();
  const std::optional<ReplacementPaths> paths = PathsOfReplacement(path);
  if (!paths) return {false, SystemErrorText(ENOENT)};
  const std::optional<struct stat> existing = LinkStatus(paths->target);
  if (existing && S_ISDIR(existing->st_mode)) return {false, SystemErrorText(EISDIR)};
  if (existing && posix::IsReadOnly(paths->target, existing->st_mode))
    return {false, SystemErrorText(EACCES)};
  Replacement replacement(*paths);
  if (replacement.Commit(bytes, existing ? std::optional<mode_t>(existing->st_mode) : std::nullopt))
    return {true, {}};
  return {false, ErrorText()};
}

std::optional<std::uint64_t> AppendToFile(const std::wstring& path, std::string_view bytes) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  if (!resolved) return std::nullopt;
  const FileDescriptor file(open(resolved->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
  if (!file) return std::nullopt;
  while (!bytes.empty()) {
    const ssize_t wrote = write(file.get(), bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return std::nullopt;
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  struct stat info;
  if (fstat(file.get(), &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::uint64_t> FreeSpaceAt(const std::wstring& folder) {
  const std::optional<std::string> resolved = posix::ResolvePath(folder);
  struct statvfs volume;
  if (!resolved || statvfs(resolved->c_str(), &volume) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
}

}  // namespace tolvane
