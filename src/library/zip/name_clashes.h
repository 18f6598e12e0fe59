#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/zip/entry_name.h"

namespace tolvane::zip {

// Which of an archive's entries name one thing, compared without regard to
// case as Windows compares names: those must be written one after the other
// in the archive's order, so that the last one wins, while all the others
// may be written side by side. Names are kept as hashes, eight bytes an
// entry; two names sharing a hash are only taken for one name.
class NameClashes {
 public:
  // Each entry to be written, in the archive's order, then Finish() once.
  void Add(std::size_t index, const EntryPath& path);
  void Finish();

  // Whether a file's name is also a folder's: a folder entry's, or one that
  // stands above an entry. Which of the two is written then depends on the
  // order of all the entries concerned.
  bool FileMeetsFolder() const { return fileMeetsFolder_; }
  // The later files of the name of file `index` when it is the first of
  // them, in the archive's order; else none.
  const std::vector<std::size_t>& LaterOfName(std::size_t index) const;
  // Whether file `index` has the name of an earlier file.
  bool FollowsAnother(std::size_t index) const;

 private:
  std::vector<std::uint64_t> folders_;
  std::vector<std::pair<std::uint64_t, std::size_t>> files_;  // name, index
  bool fileMeetsFolder_ = false;
  std::unordered_map<std::size_t, std::vector<std::size_t>> laterOfName_;
  std::vector<std::size_t> followers_;  // sorted
};

}  // namespace tolvane::zip
