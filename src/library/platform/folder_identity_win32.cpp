#include "library/platform/folder_identity.h"

#include <windows.h>

#include "library/platform/win32_final_path.h"
#include "library/platform/win32_handles.h"

namespace tolvane {

// The resolved path, not the volume serial and file index: Wine gives every
// file of a drive one serial, so two Linux file systems below Z: could hold
// folders of the same index (measured with Wine 8, whose final path does
// follow Linux links).
std::optional<FolderIdentity> IdentifyFolder(const std::wstring& path) {
  const win32::FileHandle folder(CreateFileW(path.c_str(), 0,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION information;
  if (!folder || !GetFileInformationByHandle(folder.get(), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return std::nullopt;
  }
  std::optional<std::wstring> resolved = win32::FinalPath(folder.get());
  if (!resolved) return std::nullopt;
  return FolderIdentity(std::move(*resolved));
}

}  // namespace tolvane
