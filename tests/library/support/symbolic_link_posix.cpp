/*
 * Makes links with std::filesystem::create_symlink and records each one as UTF-8. The destructor
 * removes each link itself, not its target, and ignores errors.
 */
#include "support/symbolic_link.h"

namespace tolvane::testing {

SymbolicLinks::~SymbolicLinks() {
  for (const std::string& link : made_) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(link), ignored);
  }
}

bool SymbolicLinks::Make(const std::string& target, const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::create_symlink(std::filesystem::u8path(target), link, error);
  if (error) return false;
  // Only links that were actually made are recorded.
  made_.push_back(link.u8string());
  return true;
}

}  // namespace tolvane::testing
