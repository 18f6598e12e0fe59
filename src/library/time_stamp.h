#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// A moment to the second, on the system clock (whose epoch is 1970-01-01
// UTC on every platform the library builds for).
using TimeStamp = std::chrono::time_point<std::chrono::system_clock, std::chrono::seconds>;

TimeStamp TimeStampNow();

// "2024-05-01T18:30:05Z": ISO 8601 in UTC, so that a file reads the same in
// every time zone. Years 0000 to 9999.
std::string TimeStampText(TimeStamp when);
// nullopt for anything but that exact form of a real date and time.
std::optional<TimeStamp> ParseTimeStamp(std::string_view text);

}  // namespace tolvane
