#pragma once

// Where the saved mod sets live: one text file each,
// GameFolder\ModSets\NAME.txt (mod_set_text.h), NAME being what the player
// typed. The folder is made at the first save. Tolvane's own state files
// live in GameFolder\ModSets\.tolvane, which is never a set. ModSets is
// neither in Mods nor in inactivemods, so it is no mod.
//
// Every call here runs on the dialog's thread; each touches the one file it
// names and the folders above it, and nothing else.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/game_folder.h"
#include "library/mod_set_text.h"
#include "library/platform/file_system.h"
#include "library/game_folder_in_use.h"
#include "library/yes_no_question.h"

namespace tolvane {

inline constexpr std::wstring_view kModSetsFolder = L"ModSets";
inline constexpr std::wstring_view kStateFolder = L".tolvane";
inline constexpr std::wstring_view kModSetExtension = L".txt";
inline constexpr std::wstring_view kModSetsCaption = L"Mod sets";

// Why a set cannot be called `name`, in words for the player who typed it:
// the characters Windows refuses in a file name, a reserved device name
// ("CON"), a dot or a space at its end, or no name at all. nullopt: it can.
std::optional<std::wstring> WhyNotASetName(std::wstring_view name);

// GameFolder\ModSets, and the set called `name` in it; nullopt when
// GameFolder cannot be resolved, the path does not fit, or (a set) the
// name is refused by WhyNotASetName.
std::optional<std::wstring> ModSetsFolderPath(const GameFolderInUse& game);
std::optional<std::wstring> ModSetPath(const GameFolderInUse& game, std::wstring_view name);

// GameFolder\ModSets\.tolvane, for files the program keeps of its own.
std::optional<std::wstring> StateFolderPath(const GameFolderInUse& game);
// That folder made where it is missing, with GameFolder and ModSets above
// it: its path, or else why not in words for the player.
GameFolderMade MakeStateFolder(const GameFolderInUse& game);

// The saved sets' names (each file NAME.txt of ModSets, in any case of the
// extension, whose NAME a set may have), in the list's collation. Folders,
// the state folder among them, are no sets.
std::vector<std::wstring> ListModSets(const GameFolderInUse& game);

bool ModSetExists(const GameFolderInUse& game, std::wstring_view name);

// The set called `name`, or the set file at `path` (one the player picked
// to import); refused when it cannot be read, with the reason
// ("there is no such file", the system's words). RefusalMessage
// (mod_set_text.h) with ModSetPath makes the message.
ParsedModSet ReadModSet(const GameFolderInUse& game, std::wstring_view name);
ParsedModSet ReadModSetFile(const std::wstring& path);

// What a change to a set's file came to; `problem` is a whole message for
// the player (caption kModSetsCaption) when it was not done.
struct ModSetChange {
  bool done = false;
  std::wstring problem;
  // Saving: the mods that a set cannot name (WriteModSetText), left out.
  std::vector<std::wstring> leftOut;
};

// Saves `mods` (folder names, in the list's order) as the set called
// `name`, making GameFolder and ModSets where they are missing. The file is
// written as a new file that then replaces the old one: a failure leaves an
// existing set of that name whole. Whether to replace one is asked first,
// by the window (ReplaceSetQuestion).
ModSetChange SaveModSet(const GameFolderInUse& game, std::wstring_view name,
                        const std::vector<std::wstring>& mods);

// The set file at `source`, as its bytes stand (comments kept), saved as the
// set called `name`, the way SaveModSet saves; refused, changing nothing,
// when it does not read as a set.
ModSetChange ImportModSet(const GameFolderInUse& game, const std::wstring& source, std::wstring_view name);

// The set called `name`, as its bytes stand, written to `destination` (a
// path the player picked in the save dialog, which asked about replacing),
// whole or not at all.
ModSetChange ExportModSet(const GameFolderInUse& game, std::wstring_view name,
                          const std::wstring& destination);

// Sends the set's file to the Recycle Bin; where the bin does not take it,
// it stays and `problem` says so. The window asks first (DeleteSetQuestion).
ModSetChange DeleteModSet(const GameFolderInUse& game, std::wstring_view name);

// The name a set imported from `path` is offered: the file's name without
// its ".txt".
std::wstring SetNameOfFile(std::wstring_view path);

// `Replace the set "NAME"?` and `Delete the set "NAME"?` (it goes to the
// Recycle Bin); caption kModSetsCaption.
YesNoQuestion ReplaceSetQuestion(std::wstring_view name);
YesNoQuestion DeleteSetQuestion(std::wstring_view name);

}  // namespace tolvane
