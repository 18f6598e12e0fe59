#pragma once

// The one move that switches a mod: its folder moved between Mods and
// inactivemods. Clicking a mod's box, switching every mod shown and applying
// a mod set all make exactly this move, one mod at a time.

#include <optional>
#include <string>
#include <string_view>

#include "library/mod_catalog.h"
#include "library/game_folder_in_use.h"

namespace tolvane {

inline constexpr std::wstring_view kNotSwitchedCaption = L"Mod not switched";

// The state a switch gives a mod in `state`: inactive for exactly
// kModActive, else active.
inline ModState OtherState(ModState state) { return state == kModActive ? kModInactive : kModActive; }

// Why a mod's folder did not move: what stands in the way at the other root,
// else the mod's own folder.
struct NotSwitched {
  std::wstring reason;  // "a folder of that name is in the way:", "its folder could not be moved."
  std::wstring path;    // what the reason names
};

struct ModSwitch {
  enum class Result {
    kMoved,        // the folder now lies in the other root
    kNotMoved,     // it stays where it was; `why` says what stopped it
    kNamesNothing  // the entry names no folder (an empty name, GameFolder unresolved or too long)
  };
  Result result = Result::kNamesNothing;
  NotSwitched why;
};

// Moves the folder of `mod` (its name, and the state it has now) to the root
// of the other state, never replacing anything there; nothing changes when
// it cannot. The other root is made first when it is missing, as soon as
// both roots can be named, even when the move then cannot follow.
ModSwitch SwitchModFolder(const GameFolderInUse& game, const ModEntry& mod);

// The switch's message for a mod that did not move:
// "NAME" cannot be disabled: REASON
//
// PATH
std::wstring NotSwitchedMessage(const ModEntry& mod, const NotSwitched& why);

// The same words on one line, for a list of mods: "REASON PATH".
std::wstring NotSwitchedLine(const NotSwitched& why);

}  // namespace tolvane
