/*
 * Keeps each setting as a REG_SZ value under the store's key below HKEY_CURRENT_USER, opening the
 * key afresh for each call with only the access that call needs; writes create the key, and
 * removal counts a missing key or value as success.
 */
#include "library/platform/settings_store.h"

#include <windows.h>

#include "library/platform/win32_handles.h"

namespace tolvane {
namespace {

using RegistryKey = UniqueHandle<win32::NullInvalidTraits<HKEY, &RegCloseKey>>;

// An empty RegistryKey stands for any failure to open, a missing key included.
RegistryKey OpenKey(const std::wstring& place, REGSAM access) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, place.c_str(), 0, access, &key) != ERROR_SUCCESS) return RegistryKey();
  return RegistryKey(key);
}

// A registry string may lack its terminator or be cut at any even length;
// RegGetValueW adds the one and refuses the other.
std::optional<std::wstring> ReadString(HKEY key, const std::wstring& name) {
  DWORD bytes = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The first pass offers room for one wchar_t (2 bytes); ERROR_MORE_DATA sets bytes to the size
    // needed, say 12, so the next pass allocates 12 / 2 + 1 = 7 wchar_t.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    const LSTATUS status =
        RegGetValueW(key, nullptr, name.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &bytes);
    if (status == ERROR_SUCCESS) {
      // bytes now holds what was copied, terminator included; trailing nulls are dropped so extra
      // terminators read the same.
      value.resize(bytes / sizeof(wchar_t));
      while (!value.empty() && value.back() == L'\0') value.pop_back();
      return value;
    }
    if (status != ERROR_MORE_DATA) return std::nullopt;
  }
  return std::nullopt;  // the value kept growing while it was read
}

}  // namespace

std::optional<std::wstring> SystemSettingsStore::Read(std::wstring_view name) const {
  const RegistryKey key = OpenKey(place_, KEY_QUERY_VALUE);
  if (!key) return std::nullopt;
  return ReadString(key.get(), std::wstring(name));
}

bool SystemSettingsStore::Write(std::wstring_view name, const std::wstring& value) {
  HKEY raw = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, place_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                      nullptr, &raw, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const RegistryKey key(raw);
  // The size counts the terminating null that REG_SZ stores.
  const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), std::wstring(name).c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

bool SystemSettingsStore::Remove(std::wstring_view name) {
  const RegistryKey key = OpenKey(place_, KEY_SET_VALUE);
  // A key readable but not writable means access is denied, so false.
  if (!key) return !OpenKey(place_, KEY_QUERY_VALUE);  // no key: nothing kept
  const LSTATUS status = RegDeleteValueW(key.get(), std::wstring(name).c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

}  // namespace tolvane
