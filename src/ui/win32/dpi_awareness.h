#pragma once

// Makes the process DPI aware per monitor, with the fallbacks older
// systems (and Wine) need.

#include "ui/win32/optional_functions.h"

namespace tolvane {

// Per-monitor awareness version 2; if refused or missing, the shell
// library's per-monitor awareness; if that is missing, system awareness.
void MakeProcessDpiAware(const OptionalFunctions& functions = Optional());

}  // namespace tolvane
