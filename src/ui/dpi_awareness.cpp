/*
 * Turns on the highest DPI awareness the system grants, trying three mechanisms in turn.
 * SystemDpiAwarenessFunctions takes user32's two entry points from the already loaded module and
 * supplies a loader for the shell library's function. MakeProcessDpiAware calls that loader only
 * when the first attempt is missing or refused, and tests can pass their own table.
 */
#include "ui/dpi_awareness.h"

#include <cstring>

namespace tolvane {
namespace {

constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE

template <class F>
F User32Function(const char* name) {
  // Looks only in the already loaded user32; the cast through void* turns the found address into
  // the requested pointer type.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("USER32.DLL"), name)));
}

// The shell library from the system folder only, never from beside the
// program; it stays loaded for the life of the process.
DpiAwarenessFunctions::SetAwareness LoadShcoreSetProcessDpiAwareness() {
  char path[520] = {};
  const UINT length = GetSystemDirectoryA(path, MAX_PATH);
  // A zero length means failure, and a length of MAX_PATH or more means the folder name did not
  // fit.
  if (length == 0 || length >= MAX_PATH) return nullptr;
  std::strncat(path, "\\SHCORE.DLL", sizeof(path) - std::strlen(path) - 1);
  const HMODULE shcore = LoadLibraryA(path);
  if (shcore == nullptr) return nullptr;
  return reinterpret_cast<DpiAwarenessFunctions::SetAwareness>(
      reinterpret_cast<void*>(GetProcAddress(shcore, "SetProcessDpiAwareness")));
}

}  // namespace

DpiAwarenessFunctions SystemDpiAwarenessFunctions() {
  DpiAwarenessFunctions functions;
  functions.setProcessDPIAware = User32Function<DpiAwarenessFunctions::SetAware>("SetProcessDPIAware");
  functions.setProcessDpiAwarenessContext =
      User32Function<DpiAwarenessFunctions::SetContext>("SetProcessDpiAwarenessContext");
  functions.loadSetProcessDpiAwareness = LoadShcoreSetProcessDpiAwareness;
  return functions;
}

void MakeProcessDpiAware(const DpiAwarenessFunctions& functions) {
  if (functions.setProcessDpiAwarenessContext != nullptr &&
      functions.setProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
    return;
  }
  if (const auto setAwareness = functions.loadSetProcessDpiAwareness()) {
    // Its HRESULT is not checked: once the function is found, this step ends the chain.
    setAwareness(kProcessPerMonitorDpiAware);
    return;
  }
  if (functions.setProcessDPIAware != nullptr) functions.setProcessDPIAware();
}

}  // namespace tolvane
