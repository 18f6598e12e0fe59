#pragma once

// Counts as the player reads them in the dialog's texts.

#include <cstdint>
#include <string>

namespace tolvane {

// `count` as the user's locale writes a whole number: its digit grouping and
// group separator, no decimals ("3,402" in English, "3.402" in German,
// "12,34,567" in Hindi). On POSIX: groups of three, separated by ",".
std::wstring FormatCount(std::uint64_t count);

}  // namespace tolvane
