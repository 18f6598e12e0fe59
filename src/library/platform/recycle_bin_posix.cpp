#include "library/platform/recycle_bin.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

#include "library/file_system_faults.h"
#include "library/platform/posix_handles.h"
#include "library/platform/posix_paths.h"

namespace tolvane {
namespace {

using posix::FileDescriptor;

// Enough for any number of mods of one name deleted over the years; a bound,
// so that a Trash that refuses every name cannot hold the caller forever.
constexpr int kMostTrashNames = 10000;

// The data home of the base-directory rules, which ignore a relative
// XDG_DATA_HOME.
std::optional<std::string> DataHome() {
  const char* data = getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return std::string(data);
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share";
  return std::nullopt;
}

bool IsFolderAt(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder of the Trash, private to the user, made unless it is there.
bool HaveFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || IsFolderAt(path); }

// Path= holds the original's absolute path, escaped as in a URL.
std::string UrlEscaped(std::string_view path) {
  constexpr std::string_view kKept = "/-_.!~*'()";
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool alphanumeric =
        (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
    if (alphanumeric || kKept.find(c) != std::string_view::npos) {
      escaped += c;
    } else {
      escaped += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return escaped;
}

std::string DeletionDate() {
  const time_t now = time(nullptr);
  tm local;
  char text[32];
  localtime_r(&now, &local);
  strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// The original's absolute path. Only the folders above it are resolved: the
// item itself, a link perhaps, is what goes to the Trash.
std::optional<std::string> AbsolutePath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  if (name.empty()) return std::nullopt;
  char* real = realpath(parent.c_str(), nullptr);
  if (real == nullptr) return std::nullopt;
  std::string absolute = real;
  free(real);
  return (absolute == "/" ? "" : absolute) + "/" + name;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The info file is made first, exclusively, so that it claims the name. On
// failure errno tells whether another item holds the name (EEXIST).
bool ClaimName(const std::string& infoFile, const std::string& original) {
  FileDescriptor info(open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (!info) return false;
  const std::string text =
      "[Trash Info]\nPath=" + UrlEscaped(original) + "\nDeletionDate=" + DeletionDate() + "\n";
  if (WriteAll(info.get(), text) && posix::CloseReporting(info)) return true;
  unlink(infoFile.c_str());
  errno = EIO;
  return false;
}

// Tries NAME, NAME.2, NAME.3, ... until one is free in both folders. A
// rename across file systems fails and moves nothing: the home Trash takes
// only what lies on its own. So does one on a file system that cannot
// rename without replacing.
bool MoveIntoTrash(const std::string& source, const std::string& original, const std::string& trash) {
  const std::string name = original.substr(original.rfind('/') + 1);
  for (int attempt = 1; attempt <= kMostTrashNames; ++attempt) {
    const std::string trashName = attempt == 1 ? name : name + "." + std::to_string(attempt);
    const std::string infoFile = trash + "/info/" + trashName + ".trashinfo";
    if (!ClaimName(infoFile, original)) {
      if (errno == EEXIST) continue;
      return false;
    }
    const std::string target = trash + "/files/" + trashName;
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    const int error = errno;
    unlink(infoFile.c_str());
    if (error != EEXIST) return false;
  }
  return false;
}

}  // namespace

// The home Trash is made on first need, as freedesktop.org desktops and
// Wine do, but only in a data home that exists: without one there is
// no bin.
bool MoveToRecycleBin(const std::wstring& path) {
  if (!FileSystemMayRecycle()) return false;
  const std::optional<std::string> source = posix::ResolvePath(path);
  const std::optional<std::string> dataHome = DataHome();
  struct stat info;
  if (!source || !dataHome || lstat(source->c_str(), &info) != 0 || !IsFolderAt(*dataHome)) return false;
  const std::optional<std::string> original = AbsolutePath(*source);
  const std::string trash = *dataHome + "/Trash";
  if (!original || !HaveFolder(trash) || !HaveFolder(trash + "/files") || !HaveFolder(trash + "/info")) {
    return false;
  }
  return MoveIntoTrash(*source, *original, trash);
}

}  // namespace tolvane
