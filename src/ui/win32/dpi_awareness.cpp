/*
 * Sets the process's DPI awareness through whichever optional system function is present, trying
 * the newest first.
 */
#include "ui/win32/dpi_awareness.h"

namespace tolvane {
namespace {

constexpr int kProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE

}  // namespace

void MakeProcessDpiAware(const OptionalFunctions& functions) {
  if (functions.setProcessDpiAwarenessContext != nullptr &&
      functions.setProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) {
    return;
  }
  // Its HRESULT is not checked: once this function exists, the older system-awareness call is
  // never tried.
  if (functions.setProcessDpiAwareness != nullptr) {
    functions.setProcessDpiAwareness(kProcessPerMonitorDpiAware);
    return;
  }
  if (functions.setProcessDPIAware != nullptr) functions.setProcessDPIAware();
}

}  // namespace tolvane
