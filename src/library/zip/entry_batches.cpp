/*
 * Cuts the archive's entries into batches. AddFile opens a new batch at each file that cannot join
 * the current one, and Finish sets the entry count from which Range gives the last batch's end.
 */
#include "library/zip/entry_batches.h"

#include <algorithm>

namespace tolvane::zip {

bool EntryBatches::Continues(const EntryPath& path) const {
  // The four-iterator equal also needs the same depth, so a file in a subfolder opens a new batch.
  // files_ > 0 makes the first file open one.
  return files_ > 0 && files_ < kMostFiles && bytes_ < kMostBytes &&
         std::equal(path.names.begin(), path.names.end() - 1, folder_.begin(), folder_.end());
}

void EntryBatches::AddFile(std::size_t index, const EntryPath& path, std::uint64_t declaredSize) {
  if (!Continues(path)) {
    // The first batch also holds whatever comes before the first file.
    starts_.push_back(starts_.empty() ? 0 : index);
    folder_.assign(path.names.begin(), path.names.end() - 1);
    files_ = 0;
    bytes_ = 0;
  }
  ++files_;
  // Clamping keeps one huge file's size from overflowing the sum, and that file alone closes its
  // batch.
  bytes_ += std::min(declaredSize, kMostBytes);
}

void EntryBatches::Finish(std::size_t entries) {
  entries_ = entries;
  if (starts_.empty() && entries > 0) starts_.push_back(0);
}

std::pair<std::size_t, std::size_t> EntryBatches::Range(std::size_t batch) const {
  return {starts_[batch], batch + 1 < starts_.size() ? starts_[batch + 1] : entries_};
}

}  // namespace tolvane::zip
