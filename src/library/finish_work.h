#pragma once

// The end of long work, on the dialog's thread, however the work ran.

#include "library/window_seams.h"
#include "library/work_outcome.h"

namespace tolvane {

// The catalog rebuilt from the disk, with the mod the outcome names as the
// current row (when it names none, or that mod is not listed,
// RefreshModList's rule keeps `curSel`), and then the outcome's message,
// when it has one.
void FinishWork(const DialogContext& dialog, int& curSel, const WorkOutcome& outcome);

}  // namespace tolvane
