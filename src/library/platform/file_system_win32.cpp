#include "library/platform/file_system.h"

#include <windows.h>

#include <shlwapi.h>

#include <algorithm>

#include "library/file_system_faults.h"
#include "library/platform/system_error.h"
#include "library/platform/win32_final_path.h"
#include "library/platform/win32_handles.h"
#include "library/platform/win32_reparse.h"
#include "library/platform/wine_links.h"

namespace tolvane {
namespace {

using win32::FileHandle;
using win32::FindHandle;

constexpr std::size_t kMaxChunk = 1u << 20;

bool IsDotName(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

bool HasAttribute(DWORD attributes, DWORD attribute) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & attribute) != 0;
}

std::wstring LastErrorText() { return SystemErrorText(GetLastError()); }

// The system's own failure for an injected fault, as if it had happened.
bool Failing(ReplaceStep step, DWORD error) {
  if (FileSystemMayReplaceAt(step)) return false;
  SetLastError(error);
  return true;
}

// The path a replacement goes to: for a link, the file it names, so that the
// link stays; for a file, its name as stored, since the new file takes the
// name it is given (under Wine in any case) and the game's file keeps its
// spelling.
std::wstring ReplacedPath(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  const FindHandle search(FindFirstFileW(path.c_str(), &data));
  if (!search) return path;
  if (win32::IsLinkEntry(data.dwFileAttributes, data.dwReserved0) || wine::IsLinuxLink(path)) {
    return win32::FinalPathAt(path).value_or(path);
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  return path.substr(0, separator == std::wstring::npos ? 0 : separator + 1) + data.cFileName;
}

bool WriteWhole(HANDLE file, std::string_view bytes) {
  // A short write: part of the bytes reach the disk, then it is full.
  if (Failing(ReplaceStep::kWrite, ERROR_DISK_FULL)) bytes = bytes.substr(0, bytes.size() / 2);
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return FileSystemMayReplaceAt(ReplaceStep::kWrite);
}

bool MoveIntoPlace(const std::wstring& fresh, const std::wstring& target) {
  return MoveFileExW(fresh.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
         FALSE;
}

// ReplaceFileW keeps the replaced file's attributes and security; where there
// is no file to replace yet, a move with write-through puts the new one there.
// Without a backup name, ReplaceFileW's ERROR_UNABLE_TO_MOVE_REPLACEMENT
// means that the old file is gone already and the new one whole under its
// own name: the move then finishes the step.
bool PutInPlace(const std::wstring& fresh, const std::wstring& target, bool replacing) {
  if (Failing(ReplaceStep::kReplace, ERROR_SHARING_VIOLATION)) return false;
  if (!replacing) return MoveIntoPlace(fresh, target);
  if (ReplaceFileW(target.c_str(), fresh.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                   nullptr)) {
    return true;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT && Attributes(target) == INVALID_FILE_ATTRIBUTES) {
    return MoveIntoPlace(fresh, target);
  }
  SetLastError(error);
  return false;
}

// The steps after the new file is created; false with the system's error set.
bool WriteAndPlace(FileHandle& file, std::string_view bytes, const std::wstring& fresh,
                   const std::wstring& target, bool replacing) {
  if (!WriteWhole(file.get(), bytes)) return false;
  if (Failing(ReplaceStep::kFlush, ERROR_WRITE_FAULT) || !FlushFileBuffers(file.get())) return false;
  return win32::CloseReporting(file) && PutInPlace(fresh, target, replacing);
}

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
// Under Wine a Linux link to a file shows as the file: only its resolved
// path tells.
bool IsLink(const std::wstring& path) {
  WIN32_FIND_DATAW data;
  const FindHandle search(FindFirstFileW(path.c_str(), &data));
  return search && (win32::IsLinkEntry(data.dwFileAttributes, data.dwReserved0) || wine::IsLinuxLink(path));
}

bool CreateFolder(const std::wstring& path) { return CreateDirectoryW(path.c_str(), nullptr) != FALSE; }

// Without MOVEFILE_REPLACE_EXISTING, Windows and Wine alike refuse in the
// move itself when anything, in any case variant, stands at the destination
// (with it, Wine's rename replaces a file even with a folder). A check
// beforehand would leave a moment in which a file could appear there, and
// under Wine it searches the destination's folder for the missing name once
// more (0.5 ms a mod in a folder of 2,000, 40 % of the move itself). The
// look at the source, a name that exists, is no such search.
bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) {
  FileSystemChanges();
  return !wine::IsLinuxLink(from) && MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_COPY_ALLOWED) != FALSE;
}

bool DeleteFileAt(const std::wstring& path) {
  return FileSystemMayDelete(path) && !wine::IsLinuxLink(path) && DeleteFileW(path.c_str()) != FALSE;
}

bool RemoveEmptyFolder(const std::wstring& path) {
  return !wine::IsLinuxLink(path) && RemoveDirectoryW(path.c_str()) != FALSE;
}

// A link to a folder (junction or directory symbolic link) goes with
// RemoveDirectoryW, a file link with DeleteFileW; neither touches the target.
// Under Wine both would reach what a Linux link leads to.
bool RemoveLink(const std::wstring& path) {
  if (wine::IsLinuxLink(path) || !IsLink(path)) return false;
  if ((Attributes(path) & FILE_ATTRIBUTE_DIRECTORY) != 0) return RemoveDirectoryW(path.c_str()) != FALSE;
  return DeleteFileW(path.c_str()) != FALSE;
}

// Shared for reading and writing, as the game may hold the file open; a
// folder cannot be opened as a file (access denied).
WholeFile ReadWholeFile(const std::wstring& path) {
  WholeFile whole;
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    whole.state = missing ? WholeFile::State::kMissing : WholeFile::State::kFailed;
    whole.problem = SystemErrorText(error);
    return whole;
  }
  char buffer[8192];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) {
      whole.problem = LastErrorText();
      return whole;
    }
    if (got == 0) break;
    whole.bytes.append(buffer, got);
  }
  whole.state = WholeFile::State::kRead;
  return whole;
}

FileChange ReplaceFileWhole(const std::wstring& path, std::string_view bytes) {
  FileSystemChanges();
  const std::wstring target = ReplacedPath(path);
  const std::wstring fresh = target + L".new";
  const DWORD attributes = Attributes(target);
  if (HasAttribute(attributes, FILE_ATTRIBUTE_DIRECTORY) ||
      HasAttribute(attributes, FILE_ATTRIBUTE_READONLY)) {
    return {false, SystemErrorText(ERROR_ACCESS_DENIED)};
  }
  // What an earlier write that did not end left behind.
  if (!HasAttribute(Attributes(fresh), FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW(fresh.c_str());
  FileHandle file;
  if (!Failing(ReplaceStep::kCreate, ERROR_ACCESS_DENIED)) {
    file.reset(
        CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  if (!file) return {false, LastErrorText()};
  if (WriteAndPlace(file, bytes, fresh, target, attributes != INVALID_FILE_ATTRIBUTES)) return {true, {}};
  const std::wstring problem = LastErrorText();
  file.reset();
  // Never the one whole copy left.
  if (attributes == INVALID_FILE_ATTRIBUTES || Attributes(target) != INVALID_FILE_ATTRIBUTES) {
    DeleteFileW(fresh.c_str());
  }
  return {false, problem};
}

std::optional<std::uint64_t> AppendToFile(const std::wstring& path, std::string_view bytes) {
  const FileHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxChunk));
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), chunk, &written, nullptr) || written == 0) return std::nullopt;
    bytes.remove_prefix(written);
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return std::nullopt;
  return static_cast<std::uint64_t>(size.QuadPart);
}

std::optional<std::uint64_t> FreeSpaceAt(const std::wstring& folder) {
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExW(folder.c_str(), &available, nullptr, nullptr)) return std::nullopt;
  return available.QuadPart;
}

}  // namespace tolvane
