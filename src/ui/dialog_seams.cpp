#include "ui/dialog_seams.h"

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include "ui/archive_file_dialog.h"

namespace tolvane {

// The seams' numbers are the system's; the library cannot include its headers.
static_assert(DialogWindow::kYesNoQuestion == (MB_YESNO | MB_ICONQUESTION));
static_assert(DialogWindow::kOkError == (MB_OK | MB_ICONERROR));
static_assert(DialogWindow::kAnswerYes == IDYES);
static_assert(CheckBoxControl::kUnchecked == BST_UNCHECKED);
static_assert(CheckBoxControl::kChecked == BST_CHECKED);
static_assert(ArchiveDialogRequest::kFileMustExist == OFN_FILEMUSTEXIST);
static_assert(ArchiveDialogRequest::kHideReadOnly == OFN_HIDEREADONLY);
static_assert(ArchiveDialogRequest::kExplorer == OFN_EXPLORER);

void ListBoxModList::SetRedraw(bool redraw) { list_.SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE); }

namespace {
void UseCursor(const wchar_t* cursor) { SetCursor(LoadCursorW(nullptr, cursor)); }
}  // namespace

// A box asks the user to act: the arrow while it is open, the wait cursor
// again after it while the install goes on. Wine's message box enables its
// owner when it closes even when the owner was disabled before; an install
// keeps the dialog disabled until it ends.
int MainDialogWindow::ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) {
  const bool enabled = dialog_.IsWindowEnabled();
  if (busy_) UseCursor(IDC_ARROW);
  const int answer = dialog_.MessageBox(text, caption, style);
  if (busy_) UseCursor(IDC_WAIT);
  if (!enabled) dialog_.EnableWindow(false);
  return answer;
}

// The install runs on this thread without handling messages, so the cursor
// set here stays until a box opens or the install ends.
void MainDialogWindow::SetBusy(bool busy) {
  busy_ = busy;
  UseCursor(busy ? IDC_WAIT : IDC_ARROW);
}

void MainDialogWindow::ShellOpen(const std::wstring& target) {
  ShellExecuteW(dialog_.GetSafeHwnd(), L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::optional<std::wstring> MainDialogWindow::ChooseArchive(const ArchiveDialogRequest& request) {
  return ArchiveFileDialog(request, &dialog_).Pick();
}

}  // namespace tolvane
