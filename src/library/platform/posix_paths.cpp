#include "library/platform/posix_paths.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <unordered_map>

#include "library/platform/posix_handles.h"
#include "library/unicode.h"

namespace tolvane::posix {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// A folder's entries by folded name, each with its first case variant in
// byte order, so that the choice never depends on the order of the listing.
using CaseVariants = std::unordered_map<std::wstring, std::string>;

std::optional<CaseVariants> ListCaseVariants(const char* folder) {
  DirHandle dir(opendir(folder));
  if (!dir) return std::nullopt;
  CaseVariants variants;
  while (const dirent* entry = readdir(dir.get())) {
    const std::optional<std::wstring> visible = WindowsVisibleName(entry->d_name);
    if (!visible) continue;
    auto [found, added] = variants.try_emplace(FoldCase(*visible), entry->d_name);
    if (!added && found->second > entry->d_name) found->second = entry->d_name;
  }
  return variants;
}

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

bool Same(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// What shows that a folder changed: its identity and its change times.
struct FolderStamp {
  dev_t device;
  ino_t inode;
  timespec modified;
  timespec changed;

  static FolderStamp Of(const struct stat& info) { return {info.st_dev, info.st_ino, info.st_mtim, info.st_ctim}; }
  bool operator==(const FolderStamp& other) const {
    return device == other.device && inode == other.inode && Same(modified, other.modified) &&
           Same(changed, other.changed);
  }
};

// The listings of recently resolved folders, so that a lookup costs the
// same whatever a folder's size: each is reused while the folder's stamp
// stays as it was. The kernel stamps a change with its coarse clock, so a
// change within the clock tick of a listing could leave the stamp unchanged:
// a listing of a folder changed since the tick began is used only once.
// One thread, like the rest of the library.
class ListingCache {
 public:
  const CaseVariants* Find(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
    const FolderStamp stamp = FolderStamp::Of(info);
    const auto cached = listings_.find(folder);
    if (cached != listings_.end() && cached->second.reusable && cached->second.stamp == stamp) {
      return &cached->second.variants;
    }
    timespec listedFrom;
    clock_gettime(CLOCK_REALTIME_COARSE, &listedFrom);
    std::optional<CaseVariants> variants = ListCaseVariants(folder.c_str());
    if (!variants) return nullptr;
    if (listings_.size() >= kMostFolders) listings_.clear();
    const bool reusable = Before(stamp.modified, listedFrom) && Before(stamp.changed, listedFrom);
    Listing& listing = listings_[folder];
    listing = {stamp, reusable, std::move(*variants)};
    return &listing.variants;
  }

 private:
  static constexpr std::size_t kMostFolders = 16384;
  struct Listing {
    FolderStamp stamp;
    bool reusable;
    CaseVariants variants;
  };
  std::unordered_map<std::string, Listing> listings_;
};

// The entry of `folder` whose name equals `name` without regard to case.
std::optional<std::string> FindCaseVariant(const std::string& folder, std::wstring_view name) {
  static ListingCache cache;
  const CaseVariants* variants = cache.Find(folder.empty() ? "." : folder);
  if (variants == nullptr) return std::nullopt;
  const auto found = variants->find(FoldCase(name));
  if (found == variants->end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::optional<std::wstring> WindowsVisibleName(const char* name) {
  const std::string_view bytes(name);
  if (bytes == "." || bytes == "..") return std::nullopt;
  std::optional<std::wstring> wide = Utf8ToWide(bytes);
  if (!wide || wide->find(L'\\') != std::wstring::npos) return std::nullopt;
  return wide;
}

std::optional<std::wstring> HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home != '/') return std::nullopt;
  std::optional<std::wstring> path = Utf8ToWide(home);
  if (!path) return std::nullopt;
  while (path->size() > 1 && path->back() == L'/') path->pop_back();
  return path;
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
