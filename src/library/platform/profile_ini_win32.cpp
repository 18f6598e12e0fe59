/*
 * Reads a profile integer through the system's own INI reader.
 */
#include "library/platform/profile_ini.h"

#include <windows.h>

namespace tolvane {

int ReadProfileInteger(const std::wstring& section, const std::wstring& key, int defaultValue,
                       const std::wstring& path) {
  // GetPrivateProfileIntW returns UINT; the cast gives back negative values.
  return static_cast<int>(GetPrivateProfileIntW(section.c_str(), key.c_str(), defaultValue, path.c_str()));
}

}  // namespace tolvane
