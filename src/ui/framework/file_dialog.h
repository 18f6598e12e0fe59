#pragma once

// The system's file-open (or save) dialog with the Explorer look.

#include <windows.h>

#include <commdlg.h>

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

}  // namespace tolvane
