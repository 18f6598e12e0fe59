#include "library/zip/central_directory.h"

#include <algorithm>
#include <cstring>

#include "library/zip/little_endian.h"

namespace tolvane::zip {
namespace {

constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::size_t kFixedSize = 46;
// Holds the largest record: the fixed part and three 16-bit-sized fields.
constexpr std::size_t kBufferSize = 256 * 1024;
constexpr std::uint32_t kSaturated32 = 0xFFFFFFFF;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint64_t kClassicCountModulus = 0x10000;
constexpr unsigned kUnixHost = 3;
constexpr std::uint32_t kUnixTypeMask = 0170000;
constexpr std::uint32_t kUnixLink = 0120000;
constexpr std::uint32_t kUnixFolder = 0040000;
constexpr std::uint32_t kDosFolder = 0x10;

// The ZIP64 extra field holds, in this order, the 64-bit values of exactly
// those fields that the record saturated.
bool ApplyZip64(CentralRecord& record, const unsigned char* extra, std::size_t length) {
  std::uint64_t* const fields[] = {&record.size, &record.compressedSize, &record.localOffset};
  for (std::size_t at = 0; at + 4 <= length;) {
    const std::uint16_t id = Read16(extra + at);
    const std::size_t size = Read16(extra + at + 2);
    const unsigned char* data = extra + at + 4;
    at += 4 + size;
    if (at > length) break;
    if (id != kZip64ExtraId) continue;
    std::size_t used = 0;
    for (std::uint64_t* field : fields) {
      if (*field != kSaturated32) continue;
      if (used + 8 > size) return false;
      *field = Read64(data + used);
      used += 8;
    }
    return true;
  }
  return std::none_of(std::begin(fields), std::end(fields),
                      [](const std::uint64_t* f) { return *f == kSaturated32; });
}

}  // namespace

bool CentralRecord::IsEncrypted() const { return (flags & 0x0041) != 0; }  // traditional or strong encryption
bool CentralRecord::HasDataDescriptor() const { return (flags & 0x0008) != 0; }
bool CentralRecord::HasUtf8Name() const { return (flags & 0x0800) != 0; }

bool CentralRecord::IsSymbolicLink() const {
  return (versionMadeBy >> 8) == kUnixHost && ((externalAttributes >> 16) & kUnixTypeMask) == kUnixLink;
}

// A Unix-made entry's mode says what it is, whatever its DOS byte holds; an
// entry made elsewhere, or one whose mode names no type, has only that byte.
bool CentralRecord::HasFolderAttribute() const {
  const std::uint32_t unixType = (externalAttributes >> 16) & kUnixTypeMask;
  if ((versionMadeBy >> 8) == kUnixHost && unixType != 0) return unixType == kUnixFolder;
  return (externalAttributes & kDosFolder) != 0;
}

CentralDirectoryReader::CentralDirectoryReader(const ReadOnlyFile& file, const DirectoryLocation& location)
    : file_(file), next_(location.start), end_(location.start + location.size), buffer_(kBufferSize) {}

// Makes `length` unparsed bytes available, moving the unparsed rest to the
// front before reading on.
bool CentralDirectoryReader::Buffer(std::size_t length) {
  if (filled_ - begin_ >= length) return true;
  std::memmove(buffer_.data(), buffer_.data() + begin_, filled_ - begin_);
  filled_ -= begin_;
  begin_ = 0;
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - filled_, end_ - next_));
  if (wanted > 0) {
    if (!file_.ReadAt(next_, buffer_.data() + filled_, wanted)) return false;
    next_ += wanted;
    filled_ += wanted;
  }
  return filled_ >= length;
}

bool CentralDirectoryReader::Next(CentralRecord& record) {
  if (!Buffer(kFixedSize)) return false;
  const unsigned char* fixed = buffer_.data() + begin_;
  if (Read32(fixed) != kCentralSignature) return false;
  const std::size_t nameLength = Read16(fixed + 28);
  const std::size_t extraLength = Read16(fixed + 30);
  const std::size_t total = kFixedSize + nameLength + extraLength + Read16(fixed + 32);
  if (!Buffer(total)) return false;
  fixed = buffer_.data() + begin_;
  record.versionMadeBy = Read16(fixed + 4);
  record.flags = Read16(fixed + 8);
  record.method = Read16(fixed + 10);
  record.crc = Read32(fixed + 16);
  record.compressedSize = Read32(fixed + 20);
  record.size = Read32(fixed + 24);
  record.externalAttributes = Read32(fixed + 38);
  record.localOffset = Read32(fixed + 42);
  record.name.assign(reinterpret_cast<const char*>(fixed + kFixedSize), nameLength);
  record.complete = ApplyZip64(record, fixed + kFixedSize + nameLength, extraLength);
  begin_ += total;
  return true;
}

void CentralDirectoryReader::MoveTo(std::uint64_t offset) {
  const std::uint64_t bufferedStart = next_ - filled_;
  if (offset >= bufferedStart && offset <= next_) {
    begin_ = static_cast<std::size_t>(offset - bufferedStart);
    return;
  }
  next_ = std::min(offset, end_);
  begin_ = 0;
  filled_ = 0;
}

bool CentralDirectoryReader::AtEnd() const { return next_ == end_ && begin_ == filled_; }

// Past 65,535 entries, an archive written without ZIP64 keeps only the count
// modulo 65,536. Such a count is taken when nothing else is in doubt: the
// directory stands at its recorded offset and its records fill its recorded
// size exactly.
bool HoldsCountedEntries(const ReadOnlyFile& file, const DirectoryLocation& location) {
  CentralDirectoryReader reader(file, location);
  CentralRecord record;
  std::uint64_t records = 0;
  while (reader.Next(record)) ++records;
  if (records == location.count) return true;
  return location.countWraps && records % kClassicCountModulus == location.count && location.shift == 0 &&
         reader.AtEnd();
}

}  // namespace tolvane::zip
