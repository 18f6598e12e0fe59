#include "library/platform/profile_ini.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "library/platform/ini_text.h"
#include "library/platform/posix_handles.h"
#include "library/platform/posix_paths.h"

namespace tolvane {
namespace {

using posix::FileDescriptor;

struct LoadedFile {
  enum class State { kRead, kMissing, kUnreadable };
  State state = State::kUnreadable;
  std::string bytes;
  mode_t mode = 0;
};

// O_NONBLOCK: a FIFO in the file's place would block the open until a writer
// came; opened at once, it is then refused as not a regular file.
LoadedFile Load(const std::string& path) {
  LoadedFile file;
  const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) {
    if (errno == ENOENT) file.state = LoadedFile::State::kMissing;
    return file;
  }
  struct stat info;
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return file;
  char buffer[8192];
  for (;;) {
    const ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return file;
    }
    file.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  file.state = LoadedFile::State::kRead;
  file.mode = info.st_mode;
  return file;
}

// Where a write goes: the resolved path or, for a link, the file it names,
// so that the rename replaces that file and the link stays.
std::optional<std::string> WriteTarget(const std::wstring& path) {
  std::optional<std::string> resolved = posix::ResolvePath(path);
  struct stat info;
  if (!resolved || lstat(resolved->c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return resolved;
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(resolved->c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// The new content of a file, written beside it under a name that nothing
// holds yet and then renamed over it, so that the file is at every moment
// either as it was or wholly new. Removed again unless it took the file's
// place.
class Replacement {
 public:
  explicit Replacement(std::string target);
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement();
  // `mode`: the permissions of the file replaced; a new file gets the
  // process's default ones.
  bool Commit(const std::string& bytes, std::optional<mode_t> mode);

 private:
  std::string target_;
  std::string path_;
  FileDescriptor file_;
};

Replacement::Replacement(std::string target) : target_(std::move(target)) {
  std::random_device random;
  for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
    std::string name = target_ + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(random());
    file_.reset(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file_) {
      path_ = std::move(name);
    } else if (errno != EEXIST) {
      break;
    }
  }
}

Replacement::~Replacement() {
  file_.reset();
  if (!path_.empty()) unlink(path_.c_str());
}

bool Replacement::Commit(const std::string& bytes, std::optional<mode_t> mode) {
  if (!file_) return false;
  if (mode && fchmod(file_.get(), *mode & 07777) != 0) return false;
  if (!WriteAll(file_.get(), bytes) || fsync(file_.get()) != 0) return false;
  if (!posix::CloseReporting(file_) || rename(path_.c_str(), target_.c_str()) != 0) return false;
  path_.clear();
  return true;
}

}  // namespace

int ReadProfileInteger(const std::wstring& section, const std::wstring& key, int defaultValue,
                       const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  if (!resolved) return defaultValue;
  const LoadedFile file = Load(*resolved);
  if (file.state != LoadedFile::State::kRead) return defaultValue;
  return IniText(file.bytes).Integer(section, key, defaultValue);
}

bool WriteProfileValue(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                       const std::wstring& path) {
  const std::optional<std::string> target = WriteTarget(path);
  if (!target) return false;
  const LoadedFile file = Load(*target);
  if (file.state == LoadedFile::State::kUnreadable) return false;
  const bool exists = file.state == LoadedFile::State::kRead;
  // A rename would get past the file's own permissions: a read-only file is left alone.
  if (exists && posix::IsReadOnly(*target, file.mode)) return false;
  IniText text(file.bytes);
  text.Set(section, key, value);
  const std::string bytes = text.Bytes();
  if (exists && bytes == file.bytes) return true;
  return Replacement(*target).Commit(bytes, exists ? std::optional<mode_t>(file.mode) : std::nullopt);
}

}  // namespace tolvane
