#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "library/game_folder.h"
#include "library/platform/known_folders.h"

namespace tolvane {

// The game folder that every path of the program starts from (the list, the
// switches, installs and their staging folders, Prefs.ini, mod sets, the
// search, "Open Orlath folder"): either the default one, Documents\My
// Games\Orlath, looked up afresh on every use as before, or a folder
// elsewhere that the choice of game folder gave (game_folder_choice.h),
// fixed for as long as it is in use.
//
// The calls mirror game_folder.h, so that a caller moves from GamePath(
// folders, tail) to inUse.Path(tail). A small value: the dialog keeps one
// and replaces it when the player chooses another folder. The known folders
// must outlive it.
class GameFolderInUse {
 public:
  static GameFolderInUse Default(const KnownFolders& folders) {
    return GameFolderInUse(folders, std::nullopt);
  }
  // `folder`: a full path without a trailing separator.
  static GameFolderInUse Elsewhere(const KnownFolders& folders, std::wstring folder) {
    return GameFolderInUse(folders, std::move(folder));
  }

  // The folder itself; nullopt when the default one cannot be resolved.
  std::optional<std::wstring> Folder() const { return Path({}); }
  // The folder and then each of `tail`, joined in one PathBuffer; nullopt
  // when the default one cannot be resolved or the path does not fit.
  std::optional<std::wstring> Path(std::initializer_list<std::wstring_view> tail) const;
  // The folder, for the actions that need it: the default one is made where
  // it is missing (EnsureGameFolder); a folder elsewhere is never made, since
  // a missing one is a drive not mounted or a folder moved, not one the game
  // has yet to make. The path, or else why not in words for the player.
  GameFolderMade Ensure() const;
  // True for the default folder, also when a folder elsewhere names it.
  bool IsDefault() const;
  // The same folder with the default one's path looked up now, once: one
  // operation's paths all start from one lookup (each can cost half a
  // millisecond under Wine). Ensure() still makes a missing default folder.
  GameFolderInUse LookedUpOnce() const;
  // The known folders it follows, for the Downloads folder of the file dialog.
  const KnownFolders& Known() const { return *folders_; }

 private:
  GameFolderInUse(const KnownFolders& folders, std::optional<std::wstring> elsewhere)
      : folders_(&folders), elsewhere_(std::move(elsewhere)) {}
  // The folder the paths start from: elsewhere, or the default one as
  // looked up once; nullopt to look the default one up on every call.
  const std::optional<std::wstring>& Fixed() const { return elsewhere_ ? elsewhere_ : defaultLookedUp_; }
  const KnownFolders* folders_;
  std::optional<std::wstring> elsewhere_;
  std::optional<std::wstring> defaultLookedUp_;
};

// True when two full paths name one folder as Windows compares them: without
// regard to case, "/" as "\", doubled and trailing separators as one. The
// disk is not asked (IdentifyFolder does that).
bool SameFolderPath(std::wstring_view a, std::wstring_view b);

}  // namespace tolvane
