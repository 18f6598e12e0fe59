#include "library/platform/recycle_bin.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "library/file_system_faults.h"
#include "library/platform/freedesktop_trash.h"
#include "library/platform/posix_handles.h"
#include "library/platform/posix_paths.h"

namespace tolvane {
namespace {

using posix::FileDescriptor;

std::optional<std::string> DataHome() { return trash::DataHome(getenv("XDG_DATA_HOME"), getenv("HOME")); }

bool IsFolderAt(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder of the Trash, private to the user, made unless it is there.
bool HaveFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || IsFolderAt(path); }

std::tm LocalNow() {
  const time_t now = time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  return local;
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

// A rename across file systems fails and moves nothing: the home Trash takes
// only what lies on its own. So does one on a file system that cannot
// rename without replacing.
class PosixItemMove final : public trash::ItemMove {
 public:
  PosixItemMove(std::string source, std::string original, std::string trash)
      : source_(std::move(source)), original_(std::move(original)), trash_(std::move(trash)) {}

  trash::Step ClaimName(const std::string& trashName) override {
    const std::string infoFile = InfoFile(trashName);
    FileDescriptor info(open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!info) return errno == EEXIST ? trash::Step::kNameTaken : trash::Step::kFailed;
    if (WriteAll(info.get(), trash::InfoText(original_, LocalNow())) && posix::CloseReporting(info)) {
      return trash::Step::kDone;
    }
    unlink(infoFile.c_str());
    return trash::Step::kFailed;
  }
  trash::Step Move(const std::string& trashName) override {
    const std::string target = trash_ + "/files/" + trashName;
    if (renameat2(AT_FDCWD, source_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return trash::Step::kDone;
    }
    return errno == EEXIST ? trash::Step::kNameTaken : trash::Step::kFailed;
  }
  void ReleaseName(const std::string& trashName) override { unlink(InfoFile(trashName).c_str()); }

 private:
  std::string InfoFile(const std::string& trashName) const {
    return trash_ + "/info/" + trashName + ".trashinfo";
  }

  std::string source_;
  std::string original_;
  std::string trash_;
};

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
  const std::string trashFolder = *dataHome + "/Trash";
  if (!original || !HaveFolder(trashFolder) || !HaveFolder(trashFolder + "/files") ||
      !HaveFolder(trashFolder + "/info")) {
    return false;
  }
  PosixItemMove move(*source, *original, trashFolder);
  return trash::MoveIntoTrash(original->substr(original->rfind('/') + 1), move);
}

// What MoveToRecycleBin needs of the system: a data home that exists, on
// the path's file system.
bool HasRecycleBin(const std::wstring& path) {
  const std::optional<std::string> source = posix::ResolvePath(path);
  const std::optional<std::string> dataHome = DataHome();
  struct stat item;
  struct stat home;
  return source && dataHome && lstat(source->c_str(), &item) == 0 && stat(dataHome->c_str(), &home) == 0 &&
         S_ISDIR(home.st_mode) && item.st_dev == home.st_dev;
}

}  // namespace tolvane
