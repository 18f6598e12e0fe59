/*
 * Each place is a fresh subkey of the tests' key. Its name joins the process id, a random number
 * and a counter, so places of concurrent test processes, and of one process, differ.
 */
#include "support/settings_place.h"

#include <windows.h>

#include <atomic>
#include <random>
#include <stdexcept>

#include "support/temp_folder.h"

namespace tolvane::testing {
namespace {

constexpr wchar_t kTestsKey[] = L"Software\\TolvaneTests";

std::wstring UniqueKey() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  return std::wstring(kTestsKey) + L"\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(random()) + L"-" + std::to_wstring(counter++);
}

}  // namespace

SettingsPlace::SettingsPlace() : place_(UniqueKey()) {}

// The tests' key goes too once no other test holds a place in it.
SettingsPlace::~SettingsPlace() {
  // RegDeleteTreeW empties the key but leaves it in place, so RegDeleteKeyW then removes the key
  // itself.
  RegDeleteTreeW(HKEY_CURRENT_USER, place_.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, place_.c_str());
  RegDeleteKeyW(HKEY_CURRENT_USER, kTestsKey);
}

void SettingsPlace::PutUnreadable(std::wstring_view name) const {
  const DWORD number = 7;
  // A DWORD value rather than a string; failure throws.
  if (RegSetKeyValueW(HKEY_CURRENT_USER, place_.c_str(), std::wstring(name).c_str(), REG_DWORD, &number,
                      sizeof number) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot set a registry value");
  }
}

}  // namespace tolvane::testing
