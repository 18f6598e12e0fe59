#pragma once

// The system's file-open (or save) dialog with the Explorer look.

#include <windows.h>

#include <commdlg.h>

#include <optional>
#include <string>
#include <string_view>

#include "ui/framework/wnd.h"

namespace tolvane {

// "Name|pattern|Name|pattern||" as the system wants it: each "|" a NUL, the
// list ending in two NULs.
std::wstring FilterToNulSeparated(std::wstring_view filter);

class CFileDialog {
 public:
  // The file-name buffer the dialog is told about, in characters.
  static constexpr DWORD kDefaultFileBuffer = 260;

  CFileDialog(bool openFile, std::wstring defaultExtension, std::wstring_view filter, DWORD flags, CWnd* parent);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // IDOK when the user picked a file, IDCANCEL otherwise.
  INT_PTR DoModal();
  // The full path picked, read from the file-name buffer in force.
  std::wstring GetPathName() const;

  // Callers may point lpstrFile at their own buffer; nMaxFile counts
  // characters.
  OPENFILENAMEW m_ofn{};

 private:
  bool m_bOpenFile;
  std::wstring m_defaultExtension;
  std::wstring m_filter;
  wchar_t m_fileName[kDefaultFileBuffer] = {};
};

// What a file dialog shows: its title, its filter ("Name|pattern||"), the
// extension added to a name typed without one ("txt"), and the name it
// opens with (empty: none, in the folder the system last used).
struct FileDialogRequest {
  std::wstring title;
  std::wstring filter;
  std::wstring defaultExtension;
  std::wstring initialName;
};

// The system's open dialog: an existing file's full path, or nullopt when it
// was not closed with OK.
std::optional<std::wstring> PickFileToOpen(const FileDialogRequest& request, CWnd* owner);
// The system's save dialog, which asks before it names a file that exists:
// the full path to write, or nullopt when it was not closed with OK.
std::optional<std::wstring> PickFileToSave(const FileDialogRequest& request, CWnd* owner);

}  // namespace tolvane
