#pragma once

// POSIX only: environment variables set or unset for the object's lifetime.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::testing {

class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  // Restores every variable as it was, the last changed first.
  ~ScopedEnvironment();

  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  void Save(const std::string& name);
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tolvane::testing
