/*
 * Mounts a 16 MiB tmpfs on the folder's Linux path through /bin/sh. Where the folder has no Linux
 * path, the shell cannot start or the mount fails, problem_ records why instead.
 */
#include "support/scoped_tmpfs.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "support/wine_shell.h"

namespace tolvane::testing {

namespace fs = std::filesystem;

ScopedTmpfs::ScopedTmpfs(const fs::path& folder) {
  const std::optional<std::string> unixFolder = UnixPathOf(folder);
  if (!unixFolder) {
    problem_ = "not under Wine";
    return;
  }
  const auto mounted = RunShell("mount -t tmpfs -o size=16m tolvane-test " + ShellQuoted(*unixFolder));
  if (!mounted) {
    problem_ = "/bin/sh could not be run from Wine";
  } else if (mounted->first != 0) {
    problem_ = "cannot mount a tmpfs (root is needed): " + mounted->second;
  } else {
    // This is set only on success, so the destructor never unmounts what it did not mount.
    unixFolder_ = *unixFolder;
  }
}

// A lazy unmount where a handle that Wine keeps holds the file system busy.
ScopedTmpfs::~ScopedTmpfs() {
  if (unixFolder_.empty()) return;
  const std::string folder = ShellQuoted(unixFolder_);
  // The plain unmount runs first; the lazy one runs only when it fails.
  const auto unmounted = RunShell("umount " + folder + " || umount -l " + folder);
  if (!unmounted || unmounted->first != 0)
    std::fprintf(stderr, "could not unmount %s\n", unixFolder_.c_str());
}

}  // namespace tolvane::testing
