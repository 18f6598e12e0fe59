/*
 * Linked into the POSIX build, so expectations for one backend take that side.
 */
#include "support/backend.h"

namespace tolvane::testing {

bool PosixBackend() { return true; }

}  // namespace tolvane::testing
