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

int MainDialogWindow::ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) {
  return dialog_.MessageBox(text, caption, style);
}

void MainDialogWindow::ShellOpen(const std::wstring& target) {
  ShellExecuteW(dialog_.GetSafeHwnd(), L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::optional<std::wstring> MainDialogWindow::ChooseArchive(const ArchiveDialogRequest& request) {
  return ArchiveFileDialog(request, &dialog_).Pick();
}

}  // namespace tolvane
