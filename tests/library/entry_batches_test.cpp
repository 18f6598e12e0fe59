/*
 * Tests EntryBatches, which groups a zip's entry indices into half-open ranges of consecutive
 * entries. Files are added with their entry index, split path and size, then Finish is told the
 * entry count, and the ranges must cover every entry from 0 to that count with no gap. The cases
 * show a new range starting where a file's folder differs (case-sensitively), after kMostFiles
 * files, and once a batch's declared bytes reach a bound.
 */
#include "library/zip/entry_batches.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::zip {
namespace {

using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;

struct File {
  std::size_t index;
  std::wstring path;  // "/"-separated
  std::uint64_t size;
};

// Splits on '/' and keeps every piece, so "Mod/x/c" gives Mod, x, c; at the last piece slash is
// npos, and substr takes the rest.
EntryPath PathOf(const std::wstring& path) {
  EntryPath entry;
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find(L'/', start);
    entry.names.push_back(path.substr(start, slash - start));
    if (slash == std::wstring::npos) return entry;
    start = slash + 1;
  }
}

// Finish must come after every AddFile and before Count or Range are read.
Ranges BatchesOf(const std::vector<File>& files, std::size_t entries) {
  EntryBatches batches;
  for (const File& file : files) batches.AddFile(file.index, PathOf(file.path), file.size);
  batches.Finish(entries);
  Ranges ranges;
  for (std::size_t i = 0; i < batches.Count(); ++i) ranges.push_back(batches.Range(i));
  return ranges;
}

std::vector<File> InOneFolder(std::size_t count, std::uint64_t size) {
  std::vector<File> files;
  for (std::size_t i = 0; i < count; ++i) files.push_back({i, L"Mod/file" + std::to_wstring(i), size});
  return files;
}

// Entries that are not files join the ranges around them: in "entries around the files", 0 to 4 go
// with Mod's files and 5 to 7 with Other's. Two files of UINT64_MAX bytes each go one per batch.
TEST(EntryBatches, ConsecutiveFilesOfOneFolderGoTogetherWithinBounds) {
  constexpr std::uint64_t kHuge = UINT64_MAX;
  const std::size_t most = EntryBatches::kMostFiles;
  const struct {
    const char* label;
    std::vector<File> files;
    std::size_t entries;
    Ranges expected;
  } cases[] = {
      {"one folder", {{0, L"Mod/a", 10}, {1, L"Mod/b", 10}, {2, L"Mod/c", 10}}, 3, {{0, 3}}},
      {"a folder change", {{0, L"Mod/a", 10}, {1, L"Mod/b", 10}, {2, L"Mod/x/c", 10}}, 3, {{0, 2}, {2, 3}}},
      {"alternating folders", {{0, L"A/a", 10}, {1, L"B/b", 10}, {2, L"A/c", 10}}, 3, {{0, 1}, {1, 2}, {2, 3}}},
      {"top level files and a folder's", {{0, L"a", 10}, {1, L"b", 10}, {2, L"Mod/c", 10}}, 3, {{0, 2}, {2, 3}}},
      {"names differing in case", {{0, L"Mod/a", 10}, {1, L"MOD/b", 10}}, 2, {{0, 1}, {1, 2}}},
      {"entries around the files", {{2, L"Mod/a", 10}, {3, L"Mod/b", 10}, {5, L"Other/c", 10}}, 8,
       {{0, 5}, {5, 8}}},
      {"no file", {}, 4, {{0, 4}}},
      {"no entry", {}, 0, {}},
      {"more files than a batch holds", InOneFolder(most + 1, 10), most + 1, {{0, most}, {most, most + 1}}},
      {"a batch ends once its bytes are declared",
       {{0, L"Mod/a", 200 * 1024}, {1, L"Mod/b", 100 * 1024}, {2, L"Mod/c", 10}},
       3,
       {{0, 2}, {2, 3}}},
      {"files too large to share", {{0, L"Mod/a", kHuge}, {1, L"Mod/b", kHuge}}, 2, {{0, 1}, {1, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(BatchesOf(c.files, c.entries), c.expected);
  }
}

}  // namespace
}  // namespace tolvane::zip
