#pragma once

// The system's folder picker.

#include <windows.h>

#include <optional>
#include <string>

namespace tolvane {

// The common item dialog picking a folder (FOS_PICKFOLDERS), titled `title`
// and opened at `startIn` when it names a folder (else where the system
// likes). The folder's file-system path, or nullopt when the player
// cancelled or the dialog could not be shown. The calling thread must be
// in a single-threaded apartment.
std::optional<std::wstring> PickFolder(HWND owner, const std::wstring& title, const std::wstring& startIn);

}  // namespace tolvane
