#pragma once

#include <string>

namespace tolvane {

// The system's own words for an error code (a GetLastError code on Windows,
// an errno value on POSIX), in the user's language where the system has it,
// without a final line break; "Error N." when the system has none.
std::wstring SystemErrorText(unsigned long code);

}  // namespace tolvane
