#pragma once

// Archives named to the program: on its command line ("Open with"),
// dropped on its window, and handed from a second start to the running
// dialog by WM_COPYDATA.

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "library/game_folder_choice.h"

namespace tolvane {

// The arguments after the program's name, split as SplitStartArguments
// does, with the game folder and each archive as a full path (the running
// dialog's current folder is not the caller's).
StartArguments StartArgumentsOf(const wchar_t* commandLine);

// The paths of the files of one drop.
std::vector<std::wstring> DroppedPaths(HDROP drop);

// What a second start hands to the running dialog: its archives, and the
// game folder it was given with /gamefolder, which must be the one in use.
struct Handover {
  std::optional<std::wstring> gameFolder;
  std::vector<std::wstring> archives;
};

// The WM_COPYDATA block that carries a handover: tagged, UTF-16 paths each
// ending in NUL, the game folder first when there is one (another tag).
// `text` holds the bytes and must outlive the block.
COPYDATASTRUCT HandoverBlock(const Handover& handover, std::wstring& text);
inline COPYDATASTRUCT HandoverBlock(const std::vector<std::wstring>& archives, std::wstring& text) {
  return HandoverBlock(Handover{std::nullopt, archives}, text);
}

// The handover of a block sent by a second start; nullopt for anything else
// (another tag, an odd or oversized length, text that does not end in NUL,
// an empty path).
std::optional<Handover> ReadHandoverBlock(const COPYDATASTRUCT& block);

// What the running dialog answers to a handover: taken, not ours, or
// refused because it names another game folder than the one in use.
constexpr LRESULT kHandoverTaken = TRUE;
constexpr LRESULT kHandoverNotOurs = FALSE;
constexpr LRESULT kHandoverForAnotherGameFolder = 2;

}  // namespace tolvane
