#pragma once

#include <string>

namespace tolvane {

// Sends a file or a folder, with everything in it, to the Recycle Bin, so
// that the player can still get it back.
//
// True when it went there: nothing stands at the path any more. False when
// it is still where it was: the system has no bin for it, the bin refused it
// (too large, on another volume), tests made it refuse
// (file_system_faults.h), or the path names nothing. It never deletes
// anything for good of its own accord; what a refusal means is the caller's
// to decide.
//
// Windows: the shell's file operation, with a sink that stops any deletion
// that would not go to the bin, on a thread of its own where the caller's
// thread is in the multithreaded apartment; where it cannot be set up,
// nothing moves. COM is initialised for the call when the thread has none.
// Under Wine: the home Trash as on POSIX, reached through the drive that
// maps the Linux root (wine_trash.h); a Linux link stays where it is.
// POSIX: the freedesktop.org home Trash in the data home ($XDG_DATA_HOME,
// else $HOME/.local/share), made there on first need; without a data home
// there is no bin. It takes only what lies on the data home's file system.
bool MoveToRecycleBin(const std::wstring& path);

// Whether the system reports a bin for the path's drive: what a deletion
// tells the player before asking. A bin reported may still refuse an item
// (too large; under Wine, on another Linux file system than the Trash).
// Windows and Wine: SHQueryRecycleBinW on the path. POSIX: a data home that
// exists, on the path's file system.
bool HasRecycleBin(const std::wstring& path);

}  // namespace tolvane
