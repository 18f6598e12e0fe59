#pragma once

// Win32 only: the freedesktop.org home Trash of the Linux user that Wine
// runs as, filled as the POSIX backend fills it. Wine's own shell cannot be
// trusted with it: what it cannot put there it deletes for good, reporting
// success either way.

#include <string>

namespace tolvane::wine {

// Moves the file or folder at the full path into the Trash of the data home
// ($XDG_DATA_HOME, else the Linux home's .local/share, made there on first
// need), reached through the drive that maps the Linux root. Only a rename:
// what lies on another Linux file system than the Trash stays where it is,
// and so does everything when there is no data home, and a Linux link,
// which Wine's rename would not move but what it leads to (wine_links.h).
// True when it went.
bool MoveToHomeTrash(const std::wstring& fullPath);

}  // namespace tolvane::wine
