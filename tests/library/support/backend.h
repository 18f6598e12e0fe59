#pragma once

namespace tolvane::testing {

// True when the library under test runs on its POSIX backend, false on the
// Win32 one, for the few expectations that only one of them meets (Wine
// rewrites the whole of an INI file that it writes to).
bool PosixBackend();

}  // namespace tolvane::testing
