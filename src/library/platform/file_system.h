#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// The file-system calls of the mod library. Paths are wide strings with "\"
// separators ("/" is accepted too); a doubled separator counts as one.
//
// Names are resolved without regard to case on every backend: on Windows the
// file system does it; on POSIX one resolver maps each component to the entry
// that exists under that name in any case, the first in byte order when
// several case variants exist, whatever the caller's spelling, so that every
// call below sees the same folder for "Mods" and "mods".
//
// No call reports more than success or failure, and a failed call changes
// nothing.

struct FolderEntry {
  std::wstring name;      // as stored, never "." or "..", never holding "\"
  bool isFolder = false;  // also set for a link to a folder
  bool isLink = false;    // symbolic link, junction or other name-surrogate reparse point
};

// Every entry of a folder, in the file system's order; empty when the folder
// cannot be listed. On POSIX, names that Windows could not hold (holding "\",
// or not valid UTF-8) are left out, so they can never steer a path.
std::vector<FolderEntry> ListFolder(const std::wstring& folder);

// True when a file, folder or link stands at the path.
bool PathExists(const std::wstring& path);
// True when a folder, or a link to one, stands at the path.
bool IsFolder(const std::wstring& path);
// True when the path itself is a link (it is not followed).
bool IsLink(const std::wstring& path);

// Creates one folder whose parent exists. Fails when anything, in any case
// variant, already stands there; an existing folder is left as it is.
bool CreateFolder(const std::wstring& path);

// Moves a file or folder, with everything in it. Never replaces: fails when
// anything stands at the destination in any case variant.
bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to);

// Moves a file onto a path, replacing a file (not a folder) that stands there.
bool MoveFileReplacing(const std::wstring& from, const std::wstring& to);

// Removes a file or a link; a read-only file stays, and so does one that
// tests make undeletable (file_system_faults.h).
bool DeleteFileAt(const std::wstring& path);
// Removes a folder only when it is empty.
bool RemoveEmptyFolder(const std::wstring& path);
// Removes a link itself, never what it points to.
bool RemoveLink(const std::wstring& path);

// The bytes the current user may still write on the volume that holds the
// folder; nullopt when the system cannot tell.
std::optional<std::uint64_t> FreeSpaceAt(const std::wstring& folder);

}  // namespace tolvane
