#include "library/folder_tree.h"

#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr std::size_t kShortestDeletablePath = 10;

}  // namespace

bool DeleteFolderTree(std::wstring folder) {
  if (Utf16Length(folder) < kShortestDeletablePath) return false;
  // Deleting through a link would empty whatever it points at, which may lie
  // anywhere: only the link goes.
  if (IsLink(folder)) return RemoveLink(folder);
  for (const FolderEntry& entry : ListFolder(folder)) {
    const std::wstring child = folder + L"\\" + entry.name;
    if (entry.isLink) {
      RemoveLink(child);
    } else if (entry.isFolder) {
      DeleteFolderTree(child);
    } else {
      DeleteFileAt(child);
    }
  }
  // The folder's own removal fails when anything in it stayed, and when the
  // path names a file or nothing at all; only the last counts as gone.
  return RemoveEmptyFolder(folder) || !PathExists(folder);
}

}  // namespace tolvane
