#pragma once

// What the dialog shows while long work runs: over the mod-support
// switch's row, what it works on (an archive's name, "n of m" for one of
// several), a progress bar and Cancel; and the same progress on the
// taskbar button.

#include <windows.h>

#include <shobjidl.h>

#include "library/platform/win32_handles.h"
#include "ui/work/work_runner.h"

namespace tolvane {

class ProgressView {
 public:
  void Attach(HWND dialog) { dialog_ = dialog; }

  void Show();
  void Update(const WorkProgress& progress);
  void Hide();

 private:
  void ShowControls(bool working) const;
  void SetTaskbarProgress(TBPFLAG state, int permille) const;

  HWND dialog_ = nullptr;
  win32::ComReference<ITaskbarList3> taskbar_;
};

}  // namespace tolvane
