#include "ui/dialog/dialog_seams.h"

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

#include "library/platform/system_error.h"
#include "ui/framework/folder_dialog.h"
#include "ui/install/archive_file_dialog.h"

namespace tolvane {

// The seams' numbers are the system's; the library cannot include its headers.
static_assert(DialogWindow::kYesNoQuestion == (MB_YESNO | MB_ICONQUESTION));
static_assert(DialogWindow::kOkError == (MB_OK | MB_ICONERROR));
static_assert(DialogWindow::kOkInformation == (MB_OK | MB_ICONINFORMATION));
static_assert(DialogWindow::kDefaultNo == MB_DEFBUTTON2);
static_assert(DialogWindow::kAnswerYes == IDYES);
static_assert(CheckBoxControl::kUnchecked == BST_UNCHECKED);
static_assert(CheckBoxControl::kChecked == BST_CHECKED);
static_assert(ArchiveDialogRequest::kFileMustExist == OFN_FILEMUSTEXIST);
static_assert(ArchiveDialogRequest::kHideReadOnly == OFN_HIDEREADONLY);
static_assert(ArchiveDialogRequest::kExplorer == OFN_EXPLORER);

void ListBoxModList::SetRedraw(bool redraw) { list_.SendMessage(WM_SETREDRAW, redraw ? TRUE : FALSE); }

namespace {

void UseCursor(const wchar_t* cursor) { SetCursor(LoadCursorW(nullptr, cursor)); }

// The system error that a ShellExecuteW answer of 32 or less stands for:
// its shell-only answers mapped, the others are system errors already.
DWORD ErrorOfShellAnswer(INT_PTR answer) {
  switch (answer) {
    case 0:
      return ERROR_NOT_ENOUGH_MEMORY;
    case SE_ERR_SHARE:
      return ERROR_SHARING_VIOLATION;
    case SE_ERR_ASSOCINCOMPLETE:
    case SE_ERR_NOASSOC:
      return ERROR_NO_ASSOCIATION;
    case SE_ERR_DDETIMEOUT:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDEBUSY:
      return ERROR_DDE_FAIL;
    case SE_ERR_DLLNOTFOUND:
      return ERROR_DLL_NOT_FOUND;
    default:
      return static_cast<DWORD>(answer);
  }
}

}  // namespace

// A box asks the user to act: the arrow while it is open, the wait cursor
// again after it while the work goes on. A box can open while another
// modal window already disables the dialog (an install's message, run on the
// dialog's thread inside the modal loop of a question or the file dialog);
// Wine's message box enables its owner when it closes even so, and the
// dialog must stay off until that other window closes.
int MainDialogWindow::ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) {
  const bool enabled = dialog_.IsWindowEnabled();
  UseCursor(IDC_ARROW);
  const int answer = dialog_.MessageBox(text, caption, style);
  ShowCursorFor(controls_);
  if (!enabled) dialog_.EnableWindow(false);
  return answer;
}

// Long work runs on a thread of its own while the dialog still answers; the
// dialog keeps this cursor over itself meanwhile.
void MainDialogWindow::ShowCursorFor(const ControlLock& controls) {
  UseCursor(controls.Locked() ? BusyCursor() : IDC_ARROW);
}

// ShellExecuteW answers 32 or less when it could not open the target.
std::optional<std::wstring> MainDialogWindow::ShellOpen(const std::wstring& target) {
  const auto answer = reinterpret_cast<INT_PTR>(
      ShellExecuteW(dialog_.GetSafeHwnd(), L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (answer > 32) return std::nullopt;
  return SystemErrorText(ErrorOfShellAnswer(answer));
}

std::optional<std::wstring> MainDialogWindow::ChooseArchive(const ArchiveDialogRequest& request) {
  return ArchiveFileDialog(request, &dialog_).Pick();
}

std::optional<std::wstring> MainDialogWindow::ChooseFolder(const std::wstring& title, const std::wstring& startIn) {
  return PickFolder(dialog_.GetSafeHwnd(), title, startIn);
}

}  // namespace tolvane
