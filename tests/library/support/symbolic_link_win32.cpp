/*
 * Turns the link into its Linux path, runs ln -s through the Wine shell and records that path. The
 * destructor removes every recorded link with one rm -f.
 */
#include "support/symbolic_link.h"

#include <cstdio>

#include "support/wine_shell.h"

namespace tolvane::testing {

// One shell for every link: each start of one costs.
SymbolicLinks::~SymbolicLinks() {
  if (made_.empty()) return;
  std::string command = "rm -f";
  for (const std::string& link : made_) command += " " + ShellQuoted(link);
  const auto removed = RunShell(command);
  if (!removed || removed->first != 0) std::fprintf(stderr, "could not remove the test's links\n");
}

bool SymbolicLinks::Make(const std::string& target, const std::filesystem::path& link) {
  const std::optional<std::string> unixLink = UnixPathOf(link);
  if (!unixLink) return false;
  // The target is quoted but not converted, so it stays a Linux path exactly as written.
  const auto made = RunShell("ln -s " + ShellQuoted(target) + " " + ShellQuoted(*unixLink));
  if (!made || made->first != 0) return false;
  made_.push_back(*unixLink);
  return true;
}

}  // namespace tolvane::testing
