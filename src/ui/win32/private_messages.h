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
// Sent to the dialog by long work on its thread; its lParam points at the
// question the work waits on.
constexpr UINT kAskOnDialogThreadMessage = WM_APP + 2;
// Posted to the dialog by long work: its progress changed.
constexpr UINT kWorkProgressMessage = WM_APP + 3;
// Posted to the dialog by long work: the work returned.
constexpr UINT kWorkEndedMessage = WM_APP + 4;
// Posted by the dialog to itself when its window first shows, for what must
// follow the showing.
constexpr UINT kShownMessage = WM_APP + 5;
// Posted to the window that shows failures (failure_boundary.h): one was
// reported.
constexpr UINT kFailureMessage = WM_APP + 6;
// Posted by the dialog to itself when its filter changed: the list is
// narrowed once, for the latest filter.
constexpr UINT kNarrowMessage = WM_APP + 7;
// Posted to the dialog by the search for Proton game folders: its result
// is ready to take.
constexpr UINT kProtonFoldersFoundMessage = WM_APP + 8;

}  // namespace tolvane
