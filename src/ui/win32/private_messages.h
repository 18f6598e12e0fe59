#pragma once

// The program's own window messages, numbered in one place so that no two
// meet on the same window with the same number.

#include <windows.h>

namespace tolvane {

// Posted by the mod list to itself once its rows have been replaced: clients
// hear of a rebuild once, when it is over.
constexpr UINT kRowsReplacedMessage = WM_APP;
// Posted to the dialog: archives wait in its queue (dropped, or handed over
// by a second start).
constexpr UINT kInstallQueuedMessage = WM_APP + 1;
// Sent to the dialog by a worker thread; its lParam points at the work to run
// on the dialog's thread.
constexpr UINT kRunOnDialogThreadMessage = WM_APP + 2;
// Posted (and at the work's end sent) to the dialog by the install worker:
// the install's progress changed.
constexpr UINT kInstallProgressMessage = WM_APP + 3;
// Posted to the dialog by the install worker: the install returned.
constexpr UINT kInstallEndedMessage = WM_APP + 4;
// Posted by the dialog to itself when its window first shows, for what must
// follow the showing.
constexpr UINT kShownMessage = WM_APP + 5;

}  // namespace tolvane
