#pragma once

// Windows functions that older systems (or Wine) may lack, looked up in one
// place at run time rather than linked: a missing one is null.

#include <windows.h>

namespace tolvane {

struct OptionalFunctions {
  using SetProcessDpiAwarenessContextFunction = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  using SetProcessDPIAwareFunction = BOOL(WINAPI*)();
  using SetProcessDpiAwarenessFunction = HRESULT(WINAPI*)(int);
  using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

  SetProcessDpiAwarenessContextFunction setProcessDpiAwarenessContext = nullptr;  // user32, Windows 10 1703
  SetProcessDPIAwareFunction setProcessDPIAware = nullptr;                        // user32, Vista
  SetProcessDpiAwarenessFunction setProcessDpiAwareness = nullptr;                // shcore, Windows 8.1
  GetDpiForMonitorFunction getDpiForMonitor = nullptr;                            // shcore, Windows 8.1
};

// The functions in force: the system's, looked up on first use, or those of
// the innermost ScopedOptionalFunctions.
const OptionalFunctions& Optional();

// Tests: puts `functions` in force while it lives.
class ScopedOptionalFunctions {
 public:
  explicit ScopedOptionalFunctions(const OptionalFunctions& functions);
  ScopedOptionalFunctions(const ScopedOptionalFunctions&) = delete;
  ScopedOptionalFunctions& operator=(const ScopedOptionalFunctions&) = delete;
  ~ScopedOptionalFunctions();

 private:
  const OptionalFunctions* previous_;
};

}  // namespace tolvane
