#pragma once

// What the dialog shows while an install runs: over the mod-support
// switch's row, the archive's name ("n of m" for several), a progress bar
// and Cancel; and the same progress on the taskbar button.

#include <windows.h>

#include <shobjidl.h>

#include "library/platform/win32_handles.h"
#include "ui/install/install_worker.h"

namespace tolvane {

class InstallProgressView {
 public:
  void Attach(HWND dialog) { dialog_ = dialog; }

  void Show();
  void Update(const InstallProgress& progress);
  void Hide();

 private:
  void ShowControls(bool installing) const;
  void SetTaskbarProgress(TBPFLAG state, int permille) const;

  HWND dialog_ = nullptr;
  win32::ComReference<ITaskbarList3> taskbar_;
};

}  // namespace tolvane
