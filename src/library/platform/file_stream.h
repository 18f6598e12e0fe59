#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvane {

// Random-access reads of one regular file (an archive being extracted).
// Small reads are served from a read-ahead window: an archive's headers and
// small entries are read in file order, and under Wine every read call costs
// far more than the copy of a few bytes.
class ReadOnlyFile {
 public:
  // IsOpen() is false when the path names no readable regular file.
  explicit ReadOnlyFile(const std::wstring& path);
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile();

  // Another handle on the same file, with a window of its own, for reads
  // on another thread beside this one's; IsOpen() is false on it when the
  // system gives no handle.
  std::unique_ptr<ReadOnlyFile> Another() const;

  bool IsOpen() const { return state_ != nullptr; }
  std::uint64_t Size() const { return size_; }
  // Reads exactly `length` bytes at `offset`; false when the file holds fewer or a read fails.
  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const;

 private:
  // The bytes last read ahead, from `start`.
  struct Window {
    std::vector<unsigned char> bytes;
    std::uint64_t start = 0;
  };

  ReadOnlyFile() = default;

  // ReadAt without the window: one platform read of the range.
  bool ReadDirect(std::uint64_t offset, void* buffer, std::size_t length) const;
  // Refills the window from `offset` on; false leaves it empty.
  bool ReadAhead(std::uint64_t offset) const;

  struct State;
  std::unique_ptr<State> state_;
  std::uint64_t size_ = 0;
  mutable Window window_;
};

// Writes folders and files below one folder that already exists (the root).
// Paths are lists of names below the root, each one a name Windows can hold.
//
// - The root is never created: when it does not exist IsOpen() is false and
//   nothing is written anywhere.
// - Names match existing entries without regard to case, as on Windows: an
//   existing case variant of a folder or file is reused.
// - Nothing is written through a link that stands below the root: a path
//   whose folder is a link fails, and a link at a file's name is replaced.
// - A new file is written at its name; one that replaces a file (never a
//   folder) standing there is written under a temporary name in its folder
//   and takes the name only when committed. A file that is discarded, or
//   not committed before the writer goes, leaves nothing.
// One file is in progress at a time. Several writers may write below one
// root side by side, each on a thread of its own, as long as they never
// write two names that are equal without regard to case into one folder,
// nor make one folder at once: a writer may not see at once what another
// has just written.
class FolderWriter {
 public:
  explicit FolderWriter(const std::wstring& root);
  FolderWriter(const FolderWriter&) = delete;
  FolderWriter& operator=(const FolderWriter&) = delete;
  ~FolderWriter();  // discards a file not committed

  bool IsOpen() const { return state_ != nullptr; }
  // Makes the folder with every folder above it that is missing.
  bool MakeFolders(const std::vector<std::wstring>& path);
  // Starts the file at `path`, making its folders as needed.
  bool BeginFile(const std::vector<std::wstring>& path);
  bool Write(const unsigned char* data, std::size_t size);
  bool CommitFile();
  void DiscardFile();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tolvane
