#pragma once

#include <filesystem>
#include <string>

namespace tolvane::testing {

// Win32 under Wine only: a small tmpfs mounted on an empty folder for the
// object's lifetime, so that the folder lies on another Linux file system
// than the private home. Mounting needs root; where it fails, problem() says
// why, for the test to skip with.
class ScopedTmpfs {
 public:
  explicit ScopedTmpfs(const std::filesystem::path& folder);
  ScopedTmpfs(const ScopedTmpfs&) = delete;
  ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;
  ~ScopedTmpfs();

  // Empty once mounted.
  const std::string& problem() const { return problem_; }

 private:
  std::string unixFolder_;
  std::string problem_;
};

}  // namespace tolvane::testing
