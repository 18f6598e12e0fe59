#pragma once

#include "library/game_folder_in_use.h"
#include "library/window_seams.h"

namespace tolvane {

// What a kill can leave of an install, put right: run at every start and
// before every install, on the thread that installs.
//
// An update that its record (update_record.h) shows interrupted is finished
// when its new copy stands whole in staging or in place: the new copy takes
// the installed copy's place and the set-aside copy goes on to the Recycle
// Bin (it stays as the inactive "NAME (previous)" when the bin refuses it);
// else it is undone, the set-aside copy moved back. The player is told once,
// in a message over `window`. A record that does not read as one, or that
// names folders an update never uses, is left alone with a line in the debug
// output and is never acted on; so is one whose folders stand in a state no
// update leaves.
//
// Then, unless such a record is left, the staging folders are removed with
// what they hold: nothing in them is a mod.
void RecoverInterruptedWork(const GameFolderInUse& game, MessageBoxOwner& window);

}  // namespace tolvane
