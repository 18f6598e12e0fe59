#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "library/zip/entry_name.h"

namespace tolvane::zip {

// The archive's entries cut into batches, each taken by one worker whole:
// consecutive files of one folder go together, since threads making files
// in one folder at once wait on its lock in the kernel, while threads in
// different folders do not. A batch holds at most kMostFiles files and
// stops once it declares kMostBytes, so that large files still spread over
// the workers. Entries that are not files stay in the batch they fall in.
class EntryBatches {
 public:
  static constexpr std::size_t kMostFiles = 64;
  static constexpr std::uint64_t kMostBytes = 256 * 1024;

  // Each file to be written, in the archive's order.
  void AddFile(std::size_t index, const EntryPath& path, std::uint64_t declaredSize);
  // Once every entry was seen; `entries` is their number.
  void Finish(std::size_t entries);

  std::size_t Count() const { return starts_.size(); }
  // The entries of batch `batch`: [first, end).
  std::pair<std::size_t, std::size_t> Range(std::size_t batch) const;

 private:
  bool Continues(const EntryPath& path) const;

  std::vector<std::size_t> starts_;
  std::size_t entries_ = 0;
  std::vector<std::wstring> folder_;  // of the batch's files
  std::size_t files_ = 0;
  std::uint64_t bytes_ = 0;
};

}  // namespace tolvane::zip
