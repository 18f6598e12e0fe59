/*
 * Linked into the Win32 build, so expectations for one backend take that side.
 */
#include "support/backend.h"

namespace tolvane::testing {

bool PosixBackend() { return false; }

}  // namespace tolvane::testing
