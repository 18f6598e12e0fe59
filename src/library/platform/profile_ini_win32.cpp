#include "library/platform/profile_ini.h"

#include <windows.h>

namespace tolvane {

int ReadProfileInteger(const std::wstring& section, const std::wstring& key, int defaultValue,
                       const std::wstring& path) {
  return static_cast<int>(GetPrivateProfileIntW(section.c_str(), key.c_str(), defaultValue, path.c_str()));
}

bool WriteProfileValue(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                       const std::wstring& path) {
  return WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

}  // namespace tolvane
