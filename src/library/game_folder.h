#pragma once

#include <cstddef>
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

// A path in a 260-character buffer (MAX_PATH, terminator included), built by
// bounded appends. An append that would not fit cuts the path off, and a
// cut-off path is never handed out: no operation can act on a path that names
// somewhere else. Lengths count UTF-16 code units on every platform.
class PathBuffer {
 public:
  static constexpr std::size_t kCapacity = 260;

  PathBuffer& Append(std::wstring_view part);
  // The path, or nullopt once an append did not fit.
  std::optional<std::wstring> Path() const;

 private:
  std::wstring text_;
  std::size_t units_ = 0;
  bool cutOff_ = false;
};

// The parts joined in one PathBuffer; nullopt when they do not fit.
std::optional<std::wstring> BoundedJoin(std::initializer_list<std::wstring_view> parts);

// The Documents folder, "\My Games\Orlath" and then each of `tail`, joined in
// one PathBuffer. nullopt when the Documents folder cannot be resolved (a
// path from "\My Games\Orlath" alone would name a folder at a drive's root)
// or when the path does not fit. Looked up afresh on every call.
std::optional<std::wstring> GamePath(const KnownFolders& folders,
                                     std::initializer_list<std::wstring_view> tail = {});

inline std::optional<std::wstring> GameFolder(const KnownFolders& folders) { return GamePath(folders); }

// `root` + "\" + `name`, bounded like every other path.
std::optional<std::wstring> ChildPath(std::wstring_view root, std::wstring_view name);

}  // namespace tolvane
