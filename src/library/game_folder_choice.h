#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/game_folder_in_use.h"
#include "library/platform/known_folders.h"
#include "library/platform/settings_store.h"
#include "library/window_seams.h"

namespace tolvane {

// Which game folder a run uses, in this order:
enum class GameFolderSource {
  kCommandLine,  // the one given with /gamefolder, for this run only
  kChosen,       // the one the player chose, kept between runs, while it exists
  kDefault,      // Documents\My Games\Orlath
};

struct GameFolderChoice {
  GameFolderSource source = GameFolderSource::kDefault;
  // The folder used; for kDefault what GameFolder gave at the time (nullopt
  // when Documents cannot be resolved). nullopt too when `problem` is set.
  std::optional<std::wstring> folder;
  // To say once per start when not empty: the chosen folder is not there
  // and the default one is used in its place. The choice stays kept, for
  // when the folder returns.
  std::wstring notice;
  // When not empty the run must stop before it installs anything: the
  // folder given with /gamefolder is not there.
  std::wstring problem;
};

// `commandLine`: the /gamefolder argument of this run, made a full path by
// the caller (the working folder is not the dialog's to keep). `chosen`:
// the folder the player chose (GameFolderSettings::ChosenFolder). Only
// existence is asked of the disk; a command-line folder that is missing is
// a problem, a chosen one that is missing is passed over.
GameFolderChoice ChooseGameFolder(const std::optional<std::wstring>& commandLine,
                                  const std::optional<std::wstring>& chosen, const KnownFolders& folders);

// What the program's paths start from for a choice without a problem: a
// kDefault choice follows the Documents folder afresh, the others stay put.
GameFolderInUse InUse(const GameFolderChoice& choice, const KnownFolders& folders);

// The arguments of a start: "/gamefolder PATH" first (the switch in any
// case), then the archives to install.
struct StartArguments {
  std::optional<std::wstring> gameFolder;
  std::vector<std::wstring> archives;
  std::wstring problem;  // the switch without its folder: nothing to do
};
StartArguments SplitStartArguments(const std::vector<std::wstring>& arguments);

// What the program keeps between runs about the game folder, in the
// settings store (platform/settings_store.h): the chosen folder (value
// "GameFolder", a string) and the Proton folders already offered at start
// (value "ProtonFoldersOffered", one path per line), which are not offered
// again. Removing the store's place forgets both.
class GameFolderSettings {
 public:
  explicit GameFolderSettings(SettingsStore& store) : store_(store) {}
  // The chosen folder as kept, whether or not it exists now; nullopt for none.
  std::optional<std::wstring> ChosenFolder() const;
  // Keeps `folder` as the chosen one (a full path); true when kept.
  bool Choose(const std::wstring& folder);
  // Back to the default folder; true when no choice is kept afterwards.
  bool ForgetChoice();
  std::vector<std::wstring> OfferedProtonFolders() const;
  bool WasOffered(const std::wstring& folder) const;
  // Adds folders to those offered (each once, compared as SameFolderPath).
  bool RememberOffered(const std::vector<std::wstring>& folders);

 private:
  SettingsStore& store_;
};

inline constexpr std::wstring_view kChosenFolderSetting = L"GameFolder";
inline constexpr std::wstring_view kOfferedProtonFoldersSetting = L"ProtonFoldersOffered";

// Whether a folder looks like Orlath's: it holds Mods, inactivemods or
// Prefs.ini. One the player picks that does not is asked about first.
bool LooksLikeGameFolder(const std::wstring& folder);
inline constexpr std::wstring_view kUnlikeGameFolderQuestion =
    L"This folder does not look like Orlath's folder (it holds no Mods, inactivemods or Prefs.ini). "
    L"Use it anyway?";

// The player's own choice from the menu of "Open Orlath folder": the folder
// picker, opened at the folder in use, then the question above when the
// folder picked does not look like Orlath's. The folder to use, or nullopt.
std::optional<std::wstring> AskForGameFolder(DialogWindow& window, const GameFolderInUse& inUse);
inline constexpr std::wstring_view kChooseGameFolderTitle = L"Choose Orlath's game folder";

// The folder in use once the player has chosen `folder`, which is kept as
// the chosen one; naming the default folder forgets the choice instead.
// The folder is used for this run even when it cannot be kept.
GameFolderInUse UseChosenGameFolder(GameFolderSettings& settings, const KnownFolders& folders,
                                    const std::wstring& folder);
// Back to the default folder, the choice forgotten.
GameFolderInUse UseDefaultGameFolder(GameFolderSettings& settings, const KnownFolders& folders);

// Whether a folder holds installed mods: a Mods or an inactivemods folder.
bool HoldsModFolders(const std::wstring& folder);

// The dialog's caption: "Tolvane", or "Tolvane - PATH" while the folder in
// use is not the default one.
std::wstring DialogCaption(const GameFolderInUse& inUse);
// The tooltip of "Open Orlath folder", which names the folder in use.
std::wstring GameFolderTip(const GameFolderInUse& inUse);

// Whether `folder` is the folder in use: the same path as Windows compares
// them, or a path that leads to the same folder on the disk.
bool IsFolderInUse(const GameFolderInUse& inUse, const std::wstring& folder);
// What a second start given /gamefolder `folder` says when the running
// Tolvane manages another folder: it installs nothing, rather than into
// the wrong folder.
std::wstring AnotherGameFolderRunningText(const std::wstring& folder);

}  // namespace tolvane
