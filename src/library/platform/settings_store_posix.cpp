/*
 * Keeps each setting as a UTF-8 file named after it inside the store's folder, read and replaced
 * whole through the library's file functions.
 */
#include "library/platform/settings_store.h"

#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

std::wstring ValueFile(const std::wstring& place, std::wstring_view name) {
  return place + L"/" + std::wstring(name);
}

}  // namespace

std::optional<std::wstring> SystemSettingsStore::Read(std::wstring_view name) const {
  const WholeFile file = ReadWholeFile(ValueFile(place_, name));
  if (file.state != WholeFile::State::kRead) return std::nullopt;
  // Bytes that are not valid UTF-8 give nullopt.
  return Utf8ToWide(file.bytes);
}

bool SystemSettingsStore::Write(std::wstring_view name, const std::wstring& value) {
  return ReplaceFileWhole(ValueFile(place_, name), WideToUtf8(value)).done;
}

bool SystemSettingsStore::Remove(std::wstring_view name) {
  const std::wstring file = ValueFile(place_, name);
  // A missing file counts as removed, since nothing is kept afterwards.
  return DeleteFileAt(file) || !PathExists(file);
}

}  // namespace tolvane
