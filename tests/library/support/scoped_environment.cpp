/*
 * Saves each variable's prior value, or its absence, before every setenv or unsetenv, so that the
 * destructor can put it back.
 */
#include "support/scoped_environment.h"

#include <stdlib.h>

namespace tolvane::testing {

ScopedEnvironment::~ScopedEnvironment() {
  // Going backwards, a name changed twice gets its first saved value, the original, last.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second) {
      setenv(it->first.c_str(), it->second->c_str(), 1);
    } else {
      unsetenv(it->first.c_str());
    }
  }
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value) {
  Save(name);
  setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::Unset(const std::string& name) {
  Save(name);
  unsetenv(name.c_str());
}

void ScopedEnvironment::Save(const std::string& name) {
  const char* value = getenv(name.c_str());
  // A variable that is not set saves nullopt, which the destructor turns back into an unset.
  saved_.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
}

}  // namespace tolvane::testing
