#include "library/platform/wine_links.h"

#include <windows.h>

#include <optional>
#include <string_view>

#include "library/platform/win32_final_path.h"
#include "library/platform/wine_bridge.h"
#include "library/unicode.h"

namespace tolvane::wine {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring_view LastName(std::wstring_view path) {
  while (!path.empty() && IsSeparator(path.back())) path.remove_suffix(1);
  const std::size_t separator = path.find_last_of(L"\\/:");
  return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

// Wine resolves a path to its Linux real path: an entry that is no link
// resolves to its own folder's real path and its own name. "\.." is taken
// off the path before it is opened, as any "..", so it names the folder.
bool ResolvesToItself(const std::wstring& path) {
  const std::optional<std::wstring> resolved = win32::FinalPathAt(path);
  std::optional<std::wstring> folder = win32::FinalPathAt(path + L"\\..");
  if (!resolved || !folder) return false;
  if (folder->back() != L'\\') *folder += L'\\';
  return resolved->size() > folder->size() && resolved->compare(0, folder->size(), *folder) == 0 &&
         EqualIgnoringCase(std::wstring_view(*resolved).substr(folder->size()), LastName(path));
}

}  // namespace

// A folder needs no more than its attributes: Wine makes no reparse points
// but those of Linux links. A file needs its own resolved path and its
// folder's, two opens that ask for a name (0.5 ms together under Wine 8,
// where a DeleteFileW takes 0.2 ms), so only Wine pays for them.
bool IsLinuxLink(const std::wstring& path) {
  if (!UnderWine()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;  // nothing there, for every call
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return true;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && !ResolvesToItself(path);
}

}  // namespace tolvane::wine
