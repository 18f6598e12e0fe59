#pragma once

// What an install tells the player at its end, made from what it placed and
// what not. Internal to the install pipeline.

#include <optional>

#include "library/work_outcome.h"

namespace tolvane {

// The message for an install that failed in something: the failure
// message when it placed nothing (asking to check the archive only when
// each failure was its archive's), else which mods it placed above the
// lines of those it did not. The message shows at most ten lines (failures
// first, then notes) and names at most ten mods, each list then saying how
// many more there are.
WorkMessage FailureMessage(const WorkOutcome& report);

// The message for an install that failed in nothing: its notes, or nullopt
// when there is nothing to tell.
std::optional<WorkMessage> NotesMessage(const WorkOutcome& report);

// Every line of the message, the ones it leaves out too, to the log.
void WriteReportLines(const WorkOutcome& report);

}  // namespace tolvane
