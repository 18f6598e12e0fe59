#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::testing {

// Symbolic links made for one test as Linux makes them: natively with
// symlink(2), under Wine through /bin/sh, since Wine's CreateSymbolicLinkW
// reports success and makes nothing. They are removed again, the links
// themselves, when the object goes: declare it after the TempFolder that
// holds them, since a Windows program's removal of a folder tree follows
// them (and never ends in a loop).
class SymbolicLinks {
 public:
  SymbolicLinks() = default;
  SymbolicLinks(const SymbolicLinks&) = delete;
  SymbolicLinks& operator=(const SymbolicLinks&) = delete;
  ~SymbolicLinks();

  // A link at `link` that names `target` as written ("/"-separated, relative
  // to the link's folder or a full Linux path; it need not exist). False
  // when no link can be made here.
  bool Make(const std::string& target, const std::filesystem::path& link);

 private:
  std::vector<std::string> made_;  // as the backend removes them
};

}  // namespace tolvane::testing
