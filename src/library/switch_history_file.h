#pragma once

// The undo history between runs: GameFolder\ModSets\.tolvane\history.txt,
// plain UTF-8 text, lines ended by CR LF (LF alone is read too):
//
//   # Tolvane undo history 1
//   step 2024-05-01T18:30:05Z 0 2 5d41402a Disable 2 mods
//   -Harbor Lights
//   -Old Ships
//   step 2024-05-01T18:29:40Z 1 0 0cc175b9 Enable "Ships"
//   +Ships
//
// One block per step, the latest first, at most kMostHistorySteps. Its
// header line: "step", the time in UTC, how many folders it enabled and how
// many it disabled, a checksum, and the words the undo item shows. Then one
// line per folder: "+NAME" for each it enabled, then "-NAME" for each it
// disabled. The checksum is the CRC-32 of the time, the words and the
// folder lines (each followed by a line feed), so a block altered in any way
// is seen as damaged.
//
// A step holds only what it changed: a block takes about 60 bytes and its
// words, and each folder its name's UTF-8 and 3 bytes.
//
// The file is written whole or not at all (ReplaceFileWhole), so a failure
// leaves the previous one. A damaged file is read as far as it is sound:
// from the first damaged block on, nothing is read, so the steps kept are
// always the latest ones, each exactly as recorded.

#include <cstddef>
#include <string>
#include <string_view>

#include "library/platform/file_system.h"
#include "library/switch_history.h"

namespace tolvane {

inline constexpr std::wstring_view kHistoryFile = L"history.txt";

// The most of the file that is read, and written: 50 steps that each switch
// all of 5,000 mods with long names stay far below it. The oldest steps that
// would take the file beyond it are not written.
inline constexpr std::size_t kMostHistoryBytes = 64 * 1024 * 1024;

struct HistoryRead {
  SwitchHistory history;
  // Some of the file could not be read: a damaged block and everything
  // older, or the whole of a file that is not a history. The next write
  // replaces it with the steps read.
  bool damaged = false;
};

std::string HistoryText(const SwitchHistory& history);
HistoryRead ParseHistory(std::string_view bytes);

// No file yet: an empty history, not damaged.
HistoryRead ReadSwitchHistory(const std::wstring& gameFolder);
// Makes GameFolder\ModSets\.tolvane where it is missing. The history is a
// value: a large one can be copied and written off the dialog's thread.
FileChange WriteSwitchHistory(const std::wstring& gameFolder, const SwitchHistory& history);

}  // namespace tolvane
