#pragma once

// POSIX only: owned file descriptors and folder listings.

#include <dirent.h>
#include <unistd.h>

#include "library/platform/unique_handle.h"

namespace tolvane::posix {

struct FileDescriptorTraits {
  using Handle = int;
  static Handle Invalid() noexcept { return -1; }
  static void Close(Handle fd) noexcept { close(fd); }
};
using FileDescriptor = UniqueHandle<FileDescriptorTraits>;

// Closes now, reporting whether the close (which may flush) succeeded.
inline bool CloseReporting(FileDescriptor& file) {
  const int fd = file.release();
  return fd < 0 || close(fd) == 0;
}

struct DirTraits {
  using Handle = DIR*;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle dir) noexcept { closedir(dir); }
};
using DirHandle = UniqueHandle<DirTraits>;

}  // namespace tolvane::posix
