#include "ui/win32/optional_functions.h"

#include <string>

namespace tolvane {
namespace {

template <class F>
F Lookup(HMODULE module, const char* name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The shell library from the system folder only, never from beside the
// program or the current folder; it stays loaded for the life of the
// process, as the functions taken from it must.
HMODULE LoadShellCore() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\SHCORE.DLL";
  return LoadLibraryExW(path.c_str(), nullptr, 0);
}

OptionalFunctions LookUpSystemFunctions() {
  const HMODULE user32 = GetModuleHandleW(L"USER32.DLL");
  const HMODULE shcore = LoadShellCore();
  OptionalFunctions functions;
  functions.setProcessDpiAwarenessContext = Lookup<OptionalFunctions::SetProcessDpiAwarenessContextFunction>(
      user32, "SetProcessDpiAwarenessContext");
  functions.setProcessDPIAware = Lookup<OptionalFunctions::SetProcessDPIAwareFunction>(user32, "SetProcessDPIAware");
  functions.setProcessDpiAwareness =
      Lookup<OptionalFunctions::SetProcessDpiAwarenessFunction>(shcore, "SetProcessDpiAwareness");
  functions.getDpiForMonitor = Lookup<OptionalFunctions::GetDpiForMonitorFunction>(shcore, "GetDpiForMonitor");
  return functions;
}

const OptionalFunctions* inForce = nullptr;

}  // namespace

const OptionalFunctions& Optional() {
  if (inForce != nullptr) return *inForce;
  static const OptionalFunctions system = LookUpSystemFunctions();
  return system;
}

ScopedOptionalFunctions::ScopedOptionalFunctions(const OptionalFunctions& functions) : previous_(inForce) {
  inForce = &functions;
}

ScopedOptionalFunctions::~ScopedOptionalFunctions() { inForce = previous_; }

}  // namespace tolvane
