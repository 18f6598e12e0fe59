/*
 * Reads a profile integer by loading the whole file and parsing its bytes with IniText, not with
 * the system's INI reader.
 */
#include "library/platform/profile_ini.h"

#include "library/platform/file_system.h"
#include "library/platform/ini_text.h"

namespace tolvane {

int ReadProfileInteger(const std::wstring& section, const std::wstring& key, int defaultValue,
                       const std::wstring& path) {
  const WholeFile file = ReadWholeFile(path);
  // Any state other than kRead gives the default.
  if (file.state != WholeFile::State::kRead) return defaultValue;
  return IniText(file.bytes).Integer(section, key, defaultValue);
}

}  // namespace tolvane
