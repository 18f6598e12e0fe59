#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/platform/file_stream.h"
#include "library/zip/end_records.h"

namespace tolvane::zip {

// One entry as the central directory describes it.
struct CentralRecord {
  std::uint16_t versionMadeBy = 0;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localOffset = 0;  // as recorded, before the directory's shift
  std::uint32_t externalAttributes = 0;
  std::string name;      // the bytes as stored
  bool complete = true;  // false when a ZIP64 field it refers to is missing

  bool IsEncrypted() const;
  bool HasDataDescriptor() const;
  bool HasUtf8Name() const;
  bool IsSymbolicLink() const;
  // Marked as a folder by its attributes (the name may say so too).
  bool HasFolderAttribute() const;
};

// Reads the central records one after the other through one buffer.
class CentralDirectoryReader {
 public:
  CentralDirectoryReader(const ReadOnlyFile& file, const DirectoryLocation& location);

  // The next record; false at the end of the directory, or at a record that
  // is cut off or lacks its signature (nothing after it can be trusted).
  bool Next(CentralRecord& record);

  // Whether the records read so far end exactly where the directory does.
  bool AtEnd() const;

  // The file offset of the record that Next() reads.
  std::uint64_t Offset() const { return next_ - (filled_ - begin_); }
  // Goes on at `offset`, a record's start that Offset() gave: within the
  // bytes buffered, without reading them again.
  void MoveTo(std::uint64_t offset);

 private:
  bool Buffer(std::size_t length);

  const ReadOnlyFile& file_;
  std::uint64_t next_;  // file offset of the first byte not yet buffered
  std::uint64_t end_;
  std::vector<unsigned char> buffer_;
  std::size_t begin_ = 0;  // the buffered bytes not yet parsed
  std::size_t filled_ = 0;
};

// Whether the directory holds exactly the entries its end record counts; a
// directory that disagrees with its count is damaged.
bool HoldsCountedEntries(const ReadOnlyFile& file, const DirectoryLocation& location);

}  // namespace tolvane::zip
