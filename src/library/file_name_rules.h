#pragma once

// Which names Windows can hold as the name of one file or folder: what a mod
// set may name, and what a player may call a set.

#include <string_view>

namespace tolvane {

// The characters besides control characters (below U+0020) that Windows
// refuses in a file name.
inline constexpr std::wstring_view kCharactersNotInFileNames = L"\\/:*?\"<>|";

// What keeps a name from being one file's name on Windows; the first of
// these that applies.
enum class FileNameFault {
  kNone,
  kEmpty,
  kControlCharacter,
  kForbiddenCharacter,  // one of kCharactersNotInFileNames
  kReservedDevice,      // IsReservedDeviceName
  kTrailingDotOrSpace,  // "." and ".." among them
};
FileNameFault FileNameFaultOf(std::wstring_view name);

// CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9 (and COM, LPT with a superscript
// 1, 2 or 3), in any case, alone or before a dot ("nul.txt"): names that
// Windows takes for a device wherever they stand in a path.
bool IsReservedDeviceName(std::wstring_view name);

// A name that could be a mod's folder and can steer no path: not empty, not
// "." or "..", holding no "\", "/", ":" or control character, not a reserved
// device name, not ending in a dot or a space. (The other characters Windows
// refuses can name no folder there, and none of them steers a path.)
bool IsPlainFolderName(std::wstring_view name);

}  // namespace tolvane
