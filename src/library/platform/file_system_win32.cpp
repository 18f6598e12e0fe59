#include "library/platform/file_system.h"

#include <windows.h>

#include <shlwapi.h>

#include "library/file_system_faults.h"
#include "library/platform/win32_handles.h"
#include "library/platform/win32_reparse.h"

namespace tolvane {
namespace {

using win32::FindHandle;

bool IsDotName(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

}  // namespace

std::vector<FolderEntry> ListFolder(const std::wstring& folder) {
  std::vector<FolderEntry> entries;
  WIN32_FIND_DATAW data;
  FindHandle search(FindFirstFileW((folder + L"\\*.*").c_str(), &data));
  if (!search) return entries;
  do {
    if (IsDotName(data.cFileName)) continue;
    entries.push_back({data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                       win32::IsLinkEntry(data.dwFileAttributes, data.dwReserved0)});
  } while (FindNextFileW(search.get(), &data));
  return entries;
}

bool PathExists(const std::wstring& path) { return PathFileExistsW(path.c_str()) != FALSE; }

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A search for the path itself gives the entry's reparse tag, as a listing
// does; the attributes alone cannot tell a link from a cloud placeholder.
bool IsLink(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  const FindHandle search(FindFirstFileW(path.c_str(), &data));
  return search && win32::IsLinkEntry(data.dwFileAttributes, data.dwReserved0);
}

bool CreateFolder(const std::wstring& path) { return CreateDirectoryW(path.c_str(), nullptr) != FALSE; }

// Windows refuses to move a folder onto anything, but Wine's rename replaces
// a file; the check keeps both alike.
bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) {
  FileSystemChanges();
  if (PathExists(to)) return false;
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != FALSE;
}

bool MoveFileReplacing(const std::wstring& from, const std::wstring& to) {
  FileSystemChanges();
  const DWORD target = Attributes(to);
  if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

bool DeleteFileAt(const std::wstring& path) {
  return FileSystemMayDelete(path) && DeleteFileW(path.c_str()) != FALSE;
}

bool RemoveEmptyFolder(const std::wstring& path) { return RemoveDirectoryW(path.c_str()) != FALSE; }

// A link to a folder (junction or directory symbolic link) goes with
// RemoveDirectoryW, a file link with DeleteFileW; neither touches the target.
bool RemoveLink(const std::wstring& path) {
  if (!IsLink(path)) return false;
  if ((Attributes(path) & FILE_ATTRIBUTE_DIRECTORY) != 0) return RemoveDirectoryW(path.c_str()) != FALSE;
  return DeleteFileW(path.c_str()) != FALSE;
}

std::optional<std::uint64_t> FreeSpaceAt(const std::wstring& folder) {
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return available.QuadPart;
}

}  // namespace tolvane
