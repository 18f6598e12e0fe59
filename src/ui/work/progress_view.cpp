/*
 * Shows long work's progress in the dialog and on the taskbar button. Show sets the bar's range to
 * thousandths, clears the text, swaps the mod-support switch for the status, bar and Cancel, and
 * creates a taskbar list. Update writes the label and the same permille to both. Hide clears the
 * taskbar state, drops the list and swaps the controls back. Without a taskbar list, only the
 * dialog shows progress.
 */
#include "ui/work/progress_view.h"

#include <commctrl.h>

#include <initializer_list>
#include <string>

#include "res/resource.h"

namespace tolvane {
namespace {

constexpr int kPermille = WorkProgress::kPermille;

// Defined here: mingw's static libraries do not always carry these.
constexpr CLSID kTaskbarListClass = {0x56fdf344, 0xfd6d, 0x11d0, {0x95, 0x8a, 0x00, 0x60, 0x97, 0xc9, 0xa0, 0x90}};
constexpr IID kTaskbarList3Interface = {0xea1afb91, 0x9e28, 0x4b86, {0x90, 0xe9, 0x9e, 0x9f, 0x8a, 0x5e, 0xef, 0xaf}};

win32::ComReference<ITaskbarList3> NewTaskbarList() {
  void* list = nullptr;
  // A failure here or in HrInit gives an empty reference, which SetTaskbarProgress then skips.
  if (FAILED(CoCreateInstance(kTaskbarListClass, nullptr, CLSCTX_INPROC_SERVER, kTaskbarList3Interface, &list))) {
    return {};
  }
  win32::ComReference<ITaskbarList3> taskbar(static_cast<ITaskbarList3*>(list));
  if (FAILED(taskbar.get()->HrInit())) return {};
  return taskbar;
}

// "Ships.zip", or "Ships.zip (2 of 5)" for one of several.
std::wstring StatusText(const WorkProgress& progress) {
  if (progress.count <= 1) return progress.label;
  return progress.label + L" (" + std::to_wstring(progress.number) + L" of " + std::to_wstring(progress.count) +
         L")";
}

}  // namespace

void ProgressView::Show() {
  SendDlgItemMessageW(dialog_, IDC_INSTALL_PROGRESS, PBM_SETRANGE32, 0, kPermille);
  // An empty WorkProgress: no label, and a total of 0 gives position 0.
  Update({});
  ShowControls(true);
  taskbar_ = NewTaskbarList();
  SetTaskbarProgress(TBPF_NORMAL, 0);
}

void ProgressView::Update(const WorkProgress& progress) {
  const int permille = progress.Permille();
  SetDlgItemTextW(dialog_, IDC_INSTALL_STATUS, StatusText(progress).c_str());
  SendDlgItemMessageW(dialog_, IDC_INSTALL_PROGRESS, PBM_SETPOS, permille, 0);
  SetTaskbarProgress(TBPF_NORMAL, permille);
}

void ProgressView::Hide() {
  // Cleared while taskbar_ still holds the list; after the reset this call would be skipped.
  SetTaskbarProgress(TBPF_NOPROGRESS, 0);
  taskbar_.reset();
  ShowControls(false);
}

// The switch's row holds either the switch or the progress of long work. A
// stop asked for disables Cancel until the next work shows it.
void ProgressView::ShowControls(bool working) const {
  for (int id : {IDC_INSTALL_STATUS, IDC_INSTALL_PROGRESS, IDC_STOP_INSTALL}) {
    ShowWindow(GetDlgItem(dialog_, id), working ? SW_SHOW : SW_HIDE);
  }
  EnableWindow(GetDlgItem(dialog_, IDC_STOP_INSTALL), working);
  ShowWindow(GetDlgItem(dialog_, IDC_MOD_SUPPORT), working ? SW_HIDE : SW_SHOW);
}

void ProgressView::SetTaskbarProgress(TBPFLAG state, int permille) const {
  if (!taskbar_) return;
  taskbar_.get()->SetProgressState(dialog_, state);
  // Only the normal state carries a value; TBPF_NOPROGRESS sets the state alone.
  if (state == TBPF_NORMAL) taskbar_.get()->SetProgressValue(dialog_, static_cast<ULONGLONG>(permille), kPermille);
}

}  // namespace tolvane
