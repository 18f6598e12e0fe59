#pragma once

// Makes the process DPI aware per monitor, with the fallbacks older
// systems (and Wine) need.

#include <windows.h>

namespace tolvane {

struct DpiAwarenessFunctions {
  using SetAware = BOOL(WINAPI*)();
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  using SetAwareness = HRESULT(WINAPI*)(int);

  SetAware setProcessDPIAware = nullptr;                    // user32
  SetContext setProcessDpiAwarenessContext = nullptr;       // user32
  SetAwareness (*loadSetProcessDpiAwareness)() = nullptr;  // loads the shell library when asked
};

// user32's two functions as the system has them, and the loader of the
// shell library's one.
DpiAwarenessFunctions SystemDpiAwarenessFunctions();

// Per-monitor awareness version 2; if refused or missing, the shell
// library's per-monitor awareness; if that is missing, system awareness.
void MakeProcessDpiAware(const DpiAwarenessFunctions& functions);

}  // namespace tolvane
