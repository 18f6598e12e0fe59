#pragma once

// The real dialog with archives in a Downloads folder, dropped on it or
// handed over as a second start would.

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dialog_harness.h"
#include "main_dialog_fixture.h"
#include "support/zip_writer.h"

namespace tolvane::testing {

inline const std::wstring kQuestion = L"Should this mod be activated?";
inline const std::wstring kFailure = L"No valid mod found";
inline const std::wstring kPartlyInstalled = L"Some mods were not installed";

inline std::string ModZip(const std::string& name) {
  return MakeZip({{name + "/readme.html", "<h1>" + name + "</h1>"}});
}

// A drop as the shell makes it: DROPFILES, then wide paths each ending in
// NUL and one NUL more. The dialog owns it once sent.
inline HGLOBAL MakeDrop(const std::vector<std::wstring>& paths) {
  std::wstring names;
  for (const std::wstring& path : paths) names += path + L'\0';
  names.push_back(L'\0');
  const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  const HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return memory;
}

class ArchiveIntakeTest : public MainDialogTest {
 protected:
  // Writes the files to Downloads; their paths.
  std::vector<std::wstring> Downloads(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::wstring> paths;
    for (const auto& [name, bytes] : files) {
      temp.WriteFile("Downloads/" + name, bytes);
      paths.push_back(temp.Path("Downloads/" + name));
    }
    return paths;
  }
  std::vector<std::wstring> Captions() const {
    std::vector<std::wstring> captions;
    for (const auto& message : dialog.window.messages) captions.push_back(message.caption);
    return captions;
  }
  static LRESULT Drop(CTolvaneDlg& d, const std::vector<std::wstring>& paths) {
    return d.SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)));
  }
  static LRESULT HandOver(CTolvaneDlg& d, const COPYDATASTRUCT& block) {
    return d.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&block));
  }
};

}  // namespace tolvane::testing
