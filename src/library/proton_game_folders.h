#pragma once

#include <string>
#include <vector>

#include "library/game_folder_choice.h"
#include "library/game_folder_in_use.h"
#include "library/platform/linux_host.h"

namespace tolvane {

// A game folder in one of Steam's Proton prefixes:
// LIBRARY\steamapps\compatdata\APPID\pfx\drive_c\users\steamuser\Documents\My Games\Orlath.
struct ProtonGameFolder {
  std::wstring path;       // for the file system calls, and to show
  bool holdsMods = false;  // it holds Mods or inactivemods (HoldsModFolders)
};

// Every Proton game folder of the Linux user whose home is `home` (a path
// for the file system calls). Looks in the Steam roots below the home
// (.local/share/Steam, .var/app/com.valvesoftware.Steam/.local/share/Steam,
// .steam/steam) and in every library that a root's
// steamapps/libraryfolders.vdf names; its Linux paths go through `toFileSystemPath`
// (Wine's conversion, or the identity on POSIX), and one that is not a full
// Linux path is passed over. Paths that lead to one folder (.steam/steam is
// usually a link to .local/share/Steam; a root names itself as a library)
// count once, under the first path met in that order (.steam/steam last, so
// that the folder goes by its own path).
//
// Each compatdata folder is listed once, and nothing else is listed or
// walked: links at the names of the pattern are followed as opening them
// does, none beyond, so a link loop ends the look at that name. Paths that
// would not fit in 259 characters are passed over. In the order of the
// libraries, then of the compatdata names. Reads only and keeps nothing: the
// window may run it on a worker of its own.
std::vector<ProtonGameFolder> FindProtonGameFolders(const std::wstring& home,
                                                    const LinuxPathConverter& toFileSystemPath);
// The same for the system's home; none when not under Wine (on Windows
// Steam runs games without Proton).
std::vector<ProtonGameFolder> FindProtonGameFolders(const LinuxHost& host);

// What to put to the player at start about the Proton folders found.
struct ProtonOffer {
  enum class Kind {
    kNone,
    kQuestion,  // Yes/No: `text` asks whether to manage folders[0]; Yes makes it the chosen folder
    kNotice,    // `text` says how many were found and where to choose one
  };
  Kind kind = Kind::kNone;
  std::wstring text;
  // The folders it is about: once it has been shown, whatever the answer,
  // they go to GameFolderSettings::RememberOffered, so that no start puts
  // them to the player again (the menu of "Open Orlath folder" still lists
  // every folder found).
  std::vector<std::wstring> folders;
};

// Under Wine only, and only while the folder in use holds no Mods and no
// inactivemods: the found folders that hold mods (so never the folder in use
// itself), leaving out those already offered. One left: the question;
// several: the notice.
ProtonOffer StartUpProtonOffer(bool underWine, const GameFolderInUse& inUse,
                               const std::vector<ProtonGameFolder>& found,
                               const GameFolderSettings& settings);

}  // namespace tolvane
