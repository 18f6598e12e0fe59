/*
 * Shows an install's progress in the dialog and on the taskbar button. Show sets the bar's range
 * to thousandths, swaps the switch's row for the status, bar and Cancel, and creates a taskbar
 * list for this install. Update writes the label and position to both places. Hide clears the
 * taskbar state, releases the list and brings the switch back.
 */
#include "ui/install/install_progress_view.h"

#include <commctrl.h>

#include <initializer_list>
#include <string>

#include "res/resource.h"

namespace tolvane {
namespace {

constexpr int kPermille = InstallProgress::kPermille;

// Defined here: mingw's static libraries do not always carry these.
constexpr CLSID kTaskbarListClass = {0x56fdf344, 0xfd6d, 0x11d0, {0x95, 0x8a, 0x00, 0x60, 0x97, 0xc9, 0xa0, 0x90}};
constexpr IID kTaskbarList3Interface = {0xea1afb91, 0x9e28, 0x4b86, {0x90, 0xe9, 0x9e, 0x9f, 0x8a, 0x5e, 0xef, 0xaf}};

// An empty reference on any failure turns every taskbar call into a no-op, while the dialog's own
// controls still show progress. HrInit must succeed before the list is used.
win32::ComReference<ITaskbarList3> NewTaskbarList() {
  void* list = nullptr;
  if (FAILED(CoCreateInstance(kTaskbarListClass, nullptr, CLSCTX_INPROC_SERVER, kTaskbarList3Interface, &list))) {
    return {};
  }
  win32::ComReference<ITaskbarList3> taskbar(static_cast<ITaskbarList3*>(list));
  if (FAILED(taskbar.get()->HrInit())) return {};
  return taskbar;
}

// "Ships.zip", or "Ships.zip (2 of 5)" for one of several.
std::wstring StatusText(const InstallProgress& progress) {
  // A count of 0, as in the empty progress that Show starts with, or of 1 shows the label alone.
  if (progress.count <= 1) return progress.label;
  return progress.label + L" (" + std::to_wstring(progress.number) + L" of " + std::to_wstring(progress.count) +
         L")";
}

}  // namespace

void InstallProgressView::Show() {
  SendDlgItemMessageW(dialog_, IDC_INSTALL_PROGRESS, PBM_SETRANGE32, 0, kPermille);
  // An empty progress clears the last install's label and sets the bar to 0.
  Update({});
  ShowControls(true);
  taskbar_ = NewTaskbarList();
  SetTaskbarProgress(TBPF_NORMAL, 0);
}

void InstallProgressView::Update(const InstallProgress& progress) {
  const int permille = progress.Permille();
  SetDlgItemTextW(dialog_, IDC_INSTALL_STATUS, StatusText(progress).c_str());
  SendDlgItemMessageW(dialog_, IDC_INSTALL_PROGRESS, PBM_SETPOS, permille, 0);
  SetTaskbarProgress(TBPF_NORMAL, permille);
}

void InstallProgressView::Hide() {
  SetTaskbarProgress(TBPF_NOPROGRESS, 0);
  taskbar_.reset();
  ShowControls(false);
}

// The switch's row holds either the switch or the install's progress. A
// stop asked for disables Cancel until the next install shows it.
void InstallProgressView::ShowControls(bool installing) const {
  for (int id : {IDC_INSTALL_STATUS, IDC_INSTALL_PROGRESS, IDC_STOP_INSTALL}) {
    ShowWindow(GetDlgItem(dialog_, id), installing ? SW_SHOW : SW_HIDE);
  }
  EnableWindow(GetDlgItem(dialog_, IDC_STOP_INSTALL), installing);
  ShowWindow(GetDlgItem(dialog_, IDC_MOD_SUPPORT), installing ? SW_HIDE : SW_SHOW);
}

void InstallProgressView::SetTaskbarProgress(TBPFLAG state, int permille) const {
  if (!taskbar_) return;
  taskbar_.get()->SetProgressState(dialog_, state);
  // Only the normal state carries a value; a permille of 250 fills a quarter of the button.
  // TBPF_NOPROGRESS clears it.
  if (state == TBPF_NORMAL) taskbar_.get()->SetProgressValue(dialog_, static_cast<ULONGLONG>(permille), kPermille);
}

}  // namespace tolvane
