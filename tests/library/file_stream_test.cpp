#include "library/platform/file_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace tolvane {
namespace {

using testing::TempFolder;

// Each byte tells its offset apart from its neighbours' and from offsets one
// read-ahead window away, so that a range read from the wrong place shows.
std::string Sample(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return bytes;
}

struct Range {
  std::uint64_t offset;
  std::size_t length;
};

// Reads in an order that meets the window in every way: within it, across
// its end, behind it, as large as it serves and one byte larger, reads too
// large for it, and the file's last bytes.
TEST(ReadOnlyFile, EveryRangeReadsAsTheFileHolds) {
  TempFolder temp;
  const std::string sample = Sample(700 * 1024);
  temp.WriteFile("archive.zip", sample);
  const ReadOnlyFile file(temp.Path("archive.zip"));
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), sample.size());
  const Range ranges[] = {
      {0, 30},       {30, 1000},         {262100, 200},    {5, 10},     {262143, 1},
      {262144, 1},   {300000, 64 * 1024}, {300001, 64 * 1024 + 1}, {1000, 262144}, {300010, 20},
      {sample.size() - 10, 10}, {sample.size() - 70000, 70000}, {sample.size(), 0}, {20, 0},
  };
  for (const Range& range : ranges) {
    std::string read(range.length, '\0');
    ASSERT_TRUE(file.ReadAt(range.offset, read.data(), range.length)) << range.offset << "+" << range.length;
    EXPECT_EQ(read, sample.substr(range.offset, range.length)) << range.offset << "+" << range.length;
  }
}

// Pieces of every small length meet the window's ends at every alignment.
TEST(ReadOnlyFile, TheWholeFileReadInSmallPiecesComesBackWhole) {
  TempFolder temp;
  const std::string sample = Sample(600 * 1024 + 3);
  temp.WriteFile("archive.zip", sample);
  const ReadOnlyFile file(temp.Path("archive.zip"));
  for (std::size_t piece = 1; piece <= 16; ++piece) {
    std::string read(sample.size(), '\0');
    for (std::size_t offset = 0; offset < sample.size(); offset += piece) {
      const std::size_t length = std::min(piece, sample.size() - offset);
      ASSERT_TRUE(file.ReadAt(offset, read.data() + offset, length)) << piece << " at " << offset;
    }
    EXPECT_TRUE(read == sample) << "pieces of " << piece;
  }
}

// Two handles on one file read side by side, each through its own window,
// and the second outlives nothing of the first.
TEST(ReadOnlyFile, AnotherHandleReadsTheSameFileBesideTheFirst) {
  TempFolder temp;
  const std::string sample = Sample(900 * 1024 + 7);
  temp.WriteFile("archive.zip", sample);
  auto first = std::make_unique<ReadOnlyFile>(temp.Path("archive.zip"));
  const std::unique_ptr<ReadOnlyFile> second = first->Another();
  ASSERT_TRUE(second->IsOpen());
  EXPECT_EQ(second->Size(), sample.size());
  const auto readAll = [&sample](const ReadOnlyFile& file, std::size_t piece, std::string& read) {
    read.assign(sample.size(), '\0');
    for (std::size_t offset = 0; offset < sample.size(); offset += piece) {
      if (!file.ReadAt(offset, read.data() + offset, std::min(piece, sample.size() - offset))) return;
    }
  };
  std::string byFirst;
  std::string bySecond;
  std::thread beside([&] { readAll(*second, 977, bySecond); });
  readAll(*first, 1013, byFirst);
  beside.join();
  EXPECT_TRUE(byFirst == sample);
  EXPECT_TRUE(bySecond == sample);
  const std::unique_ptr<ReadOnlyFile> third = first->Another();
  first.reset();
  std::string last(100, '\0');
  ASSERT_TRUE(third->ReadAt(sample.size() - 100, last.data(), last.size()));
  EXPECT_EQ(last, sample.substr(sample.size() - 100));
}

TEST(ReadOnlyFile, ReadsBeyondTheEndFail) {
  TempFolder temp;
  const std::string sample = Sample(5000);
  temp.WriteFile("archive.zip", sample);
  const ReadOnlyFile file(temp.Path("archive.zip"));
  char buffer[64];
  const Range ranges[] = {{4990, 11}, {5000, 1}, {5001, 0}, {UINT64_MAX, 1}, {0, 5001}};
  for (const Range& range : ranges) {
    std::string read(range.length, '\0');
    EXPECT_FALSE(file.ReadAt(range.offset, read.data(), range.length)) << range.offset << "+" << range.length;
  }
  // A failed read leaves the window usable.
  ASSERT_TRUE(file.ReadAt(4936, buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer, sizeof buffer), sample.substr(4936));
}

}  // namespace
}  // namespace tolvane
