#pragma once

// POSIX only: how the backend turns the library's Windows-style paths into
// names this file system knows, and what it takes for a read-only file.

#include <sys/types.h>

#include <optional>
#include <string>

namespace tolvane::posix {

// Maps a wide path with "\" or "/" separators to a UTF-8 path with "/",
// resolving each component without regard to case: the entry of that name
// in any case is taken, the first in byte order when several case variants
// exist, so that every spelling picks the same one (as on Windows, where
// they are one); a component that exists in no case is kept as spelled, for
// the call to create or miss it. A folder that cannot be listed keeps the
// spelling.
// nullopt when the path cannot be expressed (a null character, a lone
// surrogate).
std::optional<std::string> ResolvePath(const std::wstring& path);

// The name Windows would see for an entry: nullopt for "." and "..", for
// names holding "\" and for names that are not valid UTF-8.
std::optional<std::wstring> WindowsVisibleName(const char* name);

// The home folder that $HOME names, without a trailing "/"; nullopt when it
// is unset, not a full path or not valid UTF-8.
std::optional<std::wstring> HomeFolder();

// Whether the file at `path`, whose lstat mode is `mode`, counts as read-only:
// no one may write it, or this process may not. Windows keeps even an
// administrator from replacing or deleting a read-only file, so root here
// must not get past the first test either.
bool IsReadOnly(const std::string& path, mode_t mode);

}  // namespace tolvane::posix
