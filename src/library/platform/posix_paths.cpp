#include "library/platform/posix_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include "library/platform/posix_handles.h"
#include "library/unicode.h"

namespace tolvane::posix {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case; the
// first in byte order when several do, so that the choice never depends on
// the order of the listing.
std::optional<std::string> FindCaseVariant(const std::string& folder, std::wstring_view name) {
  DirHandle dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return std::nullopt;
  const std::wstring folded = FoldCase(name);
  std::optional<std::string> found;
  while (const dirent* entry = readdir(dir.get())) {
    const std::optional<std::wstring> visible = WindowsVisibleName(entry->d_name);
    if (!visible || FoldCase(*visible) != folded) continue;
    if (!found || *found > entry->d_name) found = entry->d_name;
  }
  return found;
}

}  // namespace

std::optional<std::wstring> WindowsVisibleName(const char* name) {
  const std::string_view bytes(name);
  if (bytes == "." || bytes == "..") return std::nullopt;
  std::optional<std::wstring> wide = Utf8ToWide(bytes);
  if (!wide || wide->find(L'\\') != std::wstring::npos) return std::nullopt;
  return wide;
}

bool IsReadOnly(const std::string& path, mode_t mode) {
  return (mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

std::optional<std::string> ResolvePath(const std::wstring& path) {
  if (path.find(L'\0') != std::wstring::npos) return std::nullopt;
  std::string resolved;
  const bool absolute = !path.empty() && (path[0] == L'/' || path[0] == L'\\');
  bool stillOnDisk = true;  // false once a component is missing: nothing below it exists
  std::size_t begin = 0;
  while (begin <= path.size()) {
    std::size_t end = path.find_first_of(L"/\\", begin);
    if (end == std::wstring::npos) end = path.size();
    const std::wstring_view component(path.data() + begin, end - begin);
    begin = end + 1;
    if (component.empty()) continue;
    const std::string prefix = resolved.empty() ? (absolute ? "/" : "") : resolved + "/";
    const std::string spelled = WideToUtf8(component);
    if (Utf8ToWide(spelled) != std::wstring(component)) return std::nullopt;
    std::string chosen = spelled;
    if (stillOnDisk) {
      // Every component is looked up in its folder's listing, even one that
      // exists as spelled: another case variant may come first.
      std::optional<std::string> variant =
          FindCaseVariant(resolved.empty() && absolute ? "/" : resolved, component);
      if (!variant && Exists(prefix + spelled)) variant = spelled;  // a folder that cannot be listed
      if (variant) {
        chosen = *variant;
      } else {
        stillOnDisk = false;
      }
    }
    resolved = prefix + chosen;
  }
  if (resolved.empty() && absolute) resolved = "/";
  return resolved;
}

}  // namespace tolvane::posix
