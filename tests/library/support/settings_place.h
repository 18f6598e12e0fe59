#pragma once

// A place of its own for a SystemSettingsStore (platform/settings_store.h),
// removed with everything in it when the test ends: a registry key below
// HKEY_CURRENT_USER\Software\TolvaneTests on Win32 (never the program's own
// key, which other tests in the same Wine prefix may look at), a temporary
// folder on POSIX.

#include <memory>
#include <string>
#include <string_view>

namespace tolvane::testing {

class TempFolder;

class SettingsPlace {
 public:
  SettingsPlace();
  SettingsPlace(const SettingsPlace&) = delete;
  SettingsPlace& operator=(const SettingsPlace&) = delete;
  ~SettingsPlace();

  const std::wstring& place() const { return place_; }
  // Puts a value under the name that the store cannot read as a string: a
  // number in the registry, bytes that are not UTF-8 in a file.
  void PutUnreadable(std::wstring_view name) const;

 private:
  std::unique_ptr<TempFolder> folder_;  // POSIX only
  std::wstring place_;
};

}  // namespace tolvane::testing
