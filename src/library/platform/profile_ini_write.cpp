#include "library/platform/profile_ini.h"

#include "library/platform/ini_text.h"

namespace tolvane {

// The system's writer (WritePrivateProfileStringW) rewrites the file in place,
// so a full disk or a crash midway cuts it short; Wine's also redoes its
// layout. The file is read as it stands, changed in the one line, and
// replaced whole. A file that exists but cannot be read is not replaced: its
// other lines would be lost.
FileChange WriteProfileValue(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                             const std::wstring& path) {
  const WholeFile file = ReadWholeFile(path);
  if (file.state == WholeFile::State::kFailed) return {false, file.problem};
  IniText text(file.bytes);
  text.Set(section, key, value);
  return ReplaceFileWhole(path, text.Bytes());
}

}  // namespace tolvane
