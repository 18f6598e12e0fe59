/*
 * Keeps a hash of each case-folded path prefix of every entry, then groups files that share a name
 * and notes any file whose name is also a folder's. All Add calls must come before Finish. The
 * queries read only what Finish builds, and Finish frees the collected hashes.
 */
#include "library/zip/name_clashes.h"

#include <algorithm>
#include <functional>
#include <string>

#include "library/unicode.h"

namespace tolvane::zip {
namespace {

const std::vector<std::size_t> kNone;

}  // namespace

void NameClashes::Add(std::size_t index, const EntryPath& path) {
  std::wstring folded;
  for (std::size_t i = 0; i < path.names.size(); ++i) {
    folded += FoldCase(path.names[i]);
    // The '/' after each name keeps the levels apart: "ab" hashes "ab/", while "a/b" hashes "a/"
    // and then "a/b/".
    folded += L'/';
    const std::uint64_t name = std::hash<std::wstring>{}(folded);
    // Every name but the last stands above the entry. The last name is a folder only for a folder
    // entry.
    if (i + 1 < path.names.size() || path.folder) {
      folders_.push_back(name);
    } else {
      files_.emplace_back(name, index);
    }
  }
}

void NameClashes::Finish() {
  std::sort(folders_.begin(), folders_.end());
  folders_.erase(std::unique(folders_.begin(), folders_.end()), folders_.end());
  // Sorting by hash, then by index, puts each name's files lowest index first.
  std::sort(files_.begin(), files_.end());
  for (std::size_t first = 0; first < files_.size();) {
    const std::uint64_t name = files_[first].first;
    fileMeetsFolder_ = fileMeetsFolder_ || std::binary_search(folders_.begin(), folders_.end(), name);
    std::size_t end = first + 1;
    for (; end < files_.size() && files_[end].first == name; ++end) {
      // For example, files 2, 5 and 9 of one name give laterOfName_[2] = {5, 9}, and 5 and 9
      // become followers.
      laterOfName_[files_[first].second].push_back(files_[end].second);
      followers_.push_back(files_[end].second);
    }
    first = end;
  }
  std::sort(followers_.begin(), followers_.end());
  folders_ = {};
  files_ = {};
}

const std::vector<std::size_t>& NameClashes::LaterOfName(std::size_t index) const {
  const auto found = laterOfName_.find(index);
  return found == laterOfName_.end() ? kNone : found->second;
}

bool NameClashes::FollowsAnother(std::size_t index) const {
  return std::binary_search(followers_.begin(), followers_.end(), index);
}

}  // namespace tolvane::zip
