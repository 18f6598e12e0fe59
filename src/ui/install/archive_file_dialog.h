#pragma once

// The file-open dialog set up as the library asks, for picking an archive.

#include <windows.h>

#include <optional>
#include <string>

#include "library/window_seams.h"
#include "ui/framework/file_dialog.h"
#include "ui/framework/wnd.h"

namespace tolvane {

class ArchiveFileDialog {
 public:
  // The file-name buffer, in characters.
  static constexpr std::size_t kPathBuffer = 2550;

  ArchiveFileDialog(const ArchiveDialogRequest& request, CWnd* owner);
  ArchiveFileDialog(const ArchiveFileDialog&) = delete;
  ArchiveFileDialog& operator=(const ArchiveFileDialog&) = delete;

  // The full path picked, or nullopt when the dialog was not closed with OK.
  std::optional<std::wstring> Pick();

  const OPENFILENAMEW& Settings() const { return dialog_.m_ofn; }
  std::size_t BufferLength() const { return path_.size(); }

 private:
  std::wstring title_;
  std::wstring path_;
  CFileDialog dialog_;
};

}  // namespace tolvane
