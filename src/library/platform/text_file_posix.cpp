#include "library/platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>

#include "library/platform/posix_handles.h"
#include "library/platform/posix_paths.h"

#include "library/file_system_faults.h"

namespace tolvane {
namespace {

using posix::FileDescriptor;

// Reads until `size` bytes are in or the file ends; returns the count read.
std::size_t ReadUpTo(int fd, char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, data + done, size - done);
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  return done;
}

}  // namespace

// Only a regular file is read, as on Windows, where a folder cannot be opened
// as a file; O_NONBLOCK keeps a FIFO in the readme's place from blocking the
// open. The size comes from the open file, so a file that grows meanwhile is
// still read only as far as that size.
std::string ReadFileBytes(const std::wstring& path, std::size_t maxBytes) {
  NoteFileRead(path);
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  if (!resolved) return {};
  const FileDescriptor file(open(resolved->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file) return {};
  struct stat info;
  if (fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  if (info.st_size <= 0 || info.st_size > INT32_MAX) return {};
  std::string bytes;
  try {
    bytes.resize(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
  } catch (const std::bad_alloc&) {
    return {};
  }
  bytes.resize(ReadUpTo(file.get(), bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace tolvane
