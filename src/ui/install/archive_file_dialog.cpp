#include "ui/install/archive_file_dialog.h"

namespace tolvane {

// The dialog opens where the initial name points (a folder and "\": there,
// with an empty name). The name buffer is larger than the dialog is told, so
// that no path the dialog writes can overrun it.
ArchiveFileDialog::ArchiveFileDialog(const ArchiveDialogRequest& request, CWnd* owner)
    : title_(request.title),
      path_(kPathBuffer, L'\0'),
      dialog_(true, request.defaultExtension, request.filter, request.flags, owner) {
  request.initialFileName.copy(path_.data(), kPathBuffer - 1);
  dialog_.m_ofn.lpstrFile = path_.data();
  dialog_.m_ofn.lpstrTitle = title_.c_str();
}

std::optional<std::wstring> ArchiveFileDialog::Pick() {
  if (dialog_.DoModal() != IDOK) return std::nullopt;
  return dialog_.GetPathName();
}

}  // namespace tolvane
