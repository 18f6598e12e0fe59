#include "library/folder_tree.h"

#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr std::size_t kShortestDeletablePath = 10;

}  // namespace

void DeleteFolderTree(std::wstring folder) {
  if (Utf16Length(folder) < kShortestDeletablePath) return;
  // Deleting through a link would empty whatever it points at, which may lie
  // anywhere: only the link goes.
  if (IsLink(folder)) {
    RemoveLink(folder);
    return;
  }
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
  RemoveEmptyFolder(folder);
}

}  // namespace tolvane
