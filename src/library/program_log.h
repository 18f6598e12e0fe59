#pragma once

// The program's log, for whoever looks into a problem after it happened:
// Tolvane.log in the folder "Tolvane" of the user's local application data.
// UTF-8 lines, each after its time (UTC), appended; a log past 1 MiB starts
// afresh and the one before is kept as Tolvane.log.1. Lines come from any
// thread. Every line also reaches the debug output (debug_lines.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "library/platform/known_folders.h"

namespace tolvane {

inline constexpr std::uint64_t kLogSizeLimit = 1024 * 1024;

// From now on lines go to the log below `folders`' local application
// data, looked up afresh for every line; nullptr: to no file.
void UseProgramLog(const KnownFolders* folders);

// Where the log is, or nullopt when lines go to no file.
std::optional<std::wstring> ProgramLogPath();

// Appends one line, its folder made where it is missing. A log that cannot
// be written loses the line: nothing else may fail for it.
void AppendToProgramLog(std::wstring_view line);

}  // namespace tolvane
