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
// that would not go to the bin. Where that cannot start (Wine, a thread of
// the multithreaded apartment), the older shell call, and only for a drive
// that the system says has a bin; it cannot tell a recycled item from one
// that it deleted for good, so there true means gone
// (recycle_bin_win32.cpp). COM is initialised for the call when the thread
// has none.
// POSIX: the freedesktop.org home Trash in the data home ($XDG_DATA_HOME,
// else $HOME/.local/share), made there on first need; without a data home
// there is no bin. It takes only what lies on the data home's file system.
bool MoveToRecycleBin(const std::wstring& path);

}  // namespace tolvane
