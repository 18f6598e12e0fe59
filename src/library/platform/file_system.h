#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
// No call reports more than success or failure, except the whole-file calls,
// which also give the system's words for why they failed; a failed call
// changes nothing.
//
// No call reaches through a link at the path to what it leads to when it
// removes or moves. Under Wine, whose every call that would remove or move
// a Linux link acts on what it leads to instead (wine_links.h), the calls
// that remove or move refuse such a link: it stays.

struct FolderEntry {
  std::wstring name;      // as stored, never "." or "..", never holding "\"
  bool isFolder = false;  // also set for a link to a folder
  // Symbolic link, junction or other name-surrogate reparse point; under
  // Wine, a Linux link to a folder. Wine shows a Linux link to a file as
  // the file: IsLink tells it, at a cost a listing does not pay.
  bool isLink = false;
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

// Moves a file or folder, with everything in it, or a link itself. Never
// replaces: fails when anything stands at the destination in any case
// variant.
bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to);


// Removes a file or a link; a read-only file stays, and so does one that
// tests make undeletable (file_system_faults.h).
bool DeleteFileAt(const std::wstring& path);
// Removes a folder only when it is empty.
bool RemoveEmptyFolder(const std::wstring& path);
// Removes a link itself, never what it points to; fails for anything else.
bool RemoveLink(const std::wstring& path);

// A whole file's bytes as stored. kMissing when nothing stands at the path
// (or its folder is missing); kFailed when something stands there that
// cannot be read as a file (a folder, a file denied to the user).
struct WholeFile {
  enum class State { kRead, kMissing, kFailed };
  State state = State::kFailed;
  std::string bytes;
  std::wstring problem;  // kFailed: the system's words for why
};
WholeFile ReadWholeFile(const std::wstring& path);

// What a call that changes a file came to.
struct FileChange {
  bool done = false;
  std::wstring problem;  // when not done: the system's words for why
};

// Puts `bytes` in the place of the file at the path, or creates it there
// (never its folder), whole or not at all: they are written to the path
// followed by ".new" (a file left there by an earlier write that did not end
// is removed first), flushed to the disk, and the new file then replaces the
// old one in one step. On a failure at any step the old file stays byte for
// byte and the new one is removed. A read-only file and a folder at the path
// are refused. A link at the path is kept and the file it names is replaced.
FileChange ReplaceFileWhole(const std::wstring& path, std::string_view bytes);

// Appends `bytes` to the file at the path, creating it (never its folder)
// when it is missing; other programs may read it meanwhile. The file's size
// afterwards, or nullopt when it could not be written (part of the bytes may
// then be there).
std::optional<std::uint64_t> AppendToFile(const std::wstring& path, std::string_view bytes);

// The bytes the current user may still write on the volume that holds the
// folder; nullopt when the system cannot tell.
std::optional<std::uint64_t> FreeSpaceAt(const std::wstring& folder);

}  // namespace tolvane
