#pragma once

// The broken-mod search between runs, in
// GameFolder\ModSets\.tolvane\search.txt, written at each answer, so that a
// Tolvane started again shows the search at the same test. Plain UTF-8 text, lines ended by CR LF (LF
// alone is read too):
//
//   # Tolvane broken mod search 1
//   suspect Harbor Lights<TAB>Harbor Lights
//   suspect ships_hd<TAB>Better Ships
//   answer gone 00
//   answer skip 10
//   check 5d41402a
//
// One line per suspect, in order: its folder, a tab, its shown name. One
// line per test answered, in order: the answer (still, gone, skip or stop)
// and which suspects the test had on (1) and off (0). Last, the CRC-32 of
// every line before it (each followed by a line feed).
//
// Reading starts the search again from its suspects and feeds it the
// answers: each test must come out as the file says. A file that is not
// whole and sound in every part is refused; the mods are then as some test
// left them, and the window offers to give them back from the set saved
// before the search.

#include <optional>
#include <string>
#include <string_view>

#include "library/broken_mod_search.h"
#include "library/platform/file_system.h"

namespace tolvane {

inline constexpr std::wstring_view kSearchStateFile = L"search.txt";

// Control characters in shown names are written as spaces.
std::string SearchStateText(const BrokenModSearch& search);

struct SearchStateRead {
  enum class State { kNone, kRead, kDamaged };
  State state = State::kNone;             // kNone: no search was saved
  std::optional<BrokenModSearch> search;  // kRead: the search as it was saved
};
SearchStateRead ParseSearchState(std::string_view bytes);

SearchStateRead ReadSearchState(const std::wstring& gameFolder);
// Makes GameFolder\ModSets\.tolvane where it is missing.
FileChange WriteSearchState(const std::wstring& gameFolder, const BrokenModSearch& search);
// Once the mods are given back; true when no state file is left.
bool RemoveSearchState(const std::wstring& gameFolder);

}  // namespace tolvane
