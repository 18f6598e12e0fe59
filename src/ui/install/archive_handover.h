#pragma once

// Archives named to the program: on its command line ("Open with"),
// dropped on its window, and handed from a second start to the running
// dialog by WM_COPYDATA.

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// The arguments after the program's name, each as a full path (the running
// dialog's current folder is not the caller's).
std::vector<std::wstring> ArchivesFromCommandLine(const wchar_t* commandLine);

// The paths of the files of one drop.
std::vector<std::wstring> DroppedPaths(HDROP drop);

// The WM_COPYDATA block that carries `archives`: tagged, UTF-16 paths each
// ending in NUL. `text` holds the bytes and must outlive the block.
COPYDATASTRUCT HandoverBlock(const std::vector<std::wstring>& archives, std::wstring& text);

// The archives of a block sent by a second start; nullopt for anything else
// (another tag, an odd or oversized length, text that does not end in NUL).
std::optional<std::vector<std::wstring>> ReadHandoverBlock(const COPYDATASTRUCT& block);

}  // namespace tolvane
