/*
 * Ends long work on the dialog: the mod list is rebuilt first, selecting the mod the outcome names
 * when it names one, and only then is the outcome's message shown.
 */
#include "library/finish_work.h"

#include "library/mod_catalog.h"

namespace tolvane {

void FinishWork(const DialogContext& dialog, int& curSel, const WorkOutcome& outcome) {
  if (outcome.select.empty()) {
    RefreshModList(dialog, curSel);
  } else {
    RefreshModList(dialog, curSel, outcome.select);
  }
  if (outcome.message) dialog.window.ShowMessage(outcome.message->text, outcome.message->caption, outcome.message->style);
}

}  // namespace tolvane
