#pragma once

// What the broken-mod search says to the player: before it starts, in its
// panel while it runs, and at its end.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/broken_mod_search.h"
#include "library/search_setup.h"

namespace tolvane {

// The words of the search's two undo steps.
inline constexpr std::wstring_view kSearchStartWords = L"Find a broken mod";
inline constexpr std::wstring_view kSearchGiveBackWords = L"Give my mods back";

// Why there is no search among fewer than two suspects; nullopt when there
// are enough.
std::optional<std::wstring> SearchRefusal(const std::vector<Suspect>& suspects);

// The question before the search starts: what it does, what it saves and
// gives back, its one pitfall, and the most tests it takes.
std::wstring SearchConfirmation(std::size_t suspects);

// The panel's text. While the search runs, three lines:
//   Test 3 of at most 9
//   32 of 64 suspects remain.
//   Start Orlath and check: is the problem still there?
// At its end, its result, e.g. `Found it: "Harbor Lights" breaks the game.`
std::wstring SearchPanelText(const BrokenModSearch& search);

// The message when the mods on disk are not as the current test set them up:
// up to ten differences named, then "and N more", e.g.
//   The mods in the game's folder are not as test 3 set them up:
//   "Harbor Lights" is on; the test has it off.
//   "Ships" is no longer installed.
std::wstring DifferencesText(const BrokenModSearch& search, const std::vector<SetUpDifference>& differences);

}  // namespace tolvane
