#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "library/platform/known_folders.h"

namespace tolvane {

// The game's folder names below the user's Documents folder. The file system
// matches them without regard to case ("mods" and "Mods" are one folder).
inline constexpr std::wstring_view kGameFolderTail = L"\\My Games\\Orlath";
inline constexpr std::wstring_view kActiveFolder = L"Mods";
inline constexpr std::wstring_view kInactiveFolder = L"inactivemods";
inline constexpr std::wstring_view kStagingFolder = L"TempMods";
inline constexpr std::wstring_view kNestedStagingFolder = L"TempMods_b";
inline constexpr std::wstring_view kPrefsFile = L"Prefs.ini";
inline constexpr std::wstring_view kReadmeFile = L"readme.html";

// The Documents folder, "\My Games\Orlath" and then each of `tail`, joined in
// one PathBuffer. nullopt when the Documents folder cannot be resolved (a
// path from "\My Games\Orlath" alone would name a folder at a drive's root)
// or when the path does not fit. Looked up afresh on every call.
std::optional<std::wstring> GamePath(const KnownFolders& folders,
                                     std::initializer_list<std::wstring_view> tail = {});

inline std::optional<std::wstring> GameFolder(const KnownFolders& folders) { return GamePath(folders); }

// GameFolder made where it is missing ("My Games", then "Orlath"), for the
// actions that need it before the game has made it: the path, or else why
// not in words for the player.
struct GameFolderMade {
  std::optional<std::wstring> path;
  std::wstring problem;
};
GameFolderMade EnsureGameFolder(const KnownFolders& folders);

}  // namespace tolvane
