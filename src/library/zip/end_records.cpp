#include "library/zip/end_records.h"

#include <algorithm>
#include <vector>

#include "library/zip/little_endian.h"

namespace tolvane::zip {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kMaxComment = 0xFFFF;

// What an end record declares, and where that record stands: the central
// directory ends right before it.
struct Declared {
  std::uint64_t count = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  std::uint64_t recordPosition = 0;
  bool countWraps = false;
};

bool HasSignature(const ReadOnlyFile& file, std::uint64_t position, std::uint32_t signature) {
  unsigned char bytes[4];
  return file.ReadAt(position, bytes, sizeof bytes) && Read32(bytes) == signature;
}

// The ZIP64 end record whose locator stands at `locatorPosition`. It
// normally stands right before the locator, which is the only place to find
// it when the archive's offsets are shifted; the recorded offset is tried next.
std::optional<Declared> ReadZip64End(const ReadOnlyFile& file, std::uint64_t locatorPosition) {
  unsigned char locator[kLocatorSize];
  if (!file.ReadAt(locatorPosition, locator, sizeof locator) || Read32(locator) != kZip64LocatorSignature) {
    return std::nullopt;
  }
  std::vector<std::uint64_t> candidates;
  if (locatorPosition >= kZip64EndSize) candidates.push_back(locatorPosition - kZip64EndSize);
  candidates.push_back(Read64(locator + 8));
  for (const std::uint64_t position : candidates) {
    unsigned char record[kZip64EndSize];
    if (!file.ReadAt(position, record, sizeof record) || Read32(record) != kZip64EndSignature) continue;
    return Declared{Read64(record + 32), Read64(record + 40), Read64(record + 48), position, false};
  }
  return std::nullopt;
}

std::optional<DirectoryLocation> Resolve(const ReadOnlyFile& file, const Declared& declared) {
  if (declared.size > declared.recordPosition) return std::nullopt;
  const std::uint64_t start = declared.recordPosition - declared.size;
  if (declared.offset > start) return std::nullopt;
  if (declared.size > 0 && !HasSignature(file, start, kCentralSignature)) return std::nullopt;
  return DirectoryLocation{start, declared.size, declared.count, declared.countWraps,
                           start - declared.offset};
}

// The bytes of the file's tail that an end record may stand in.
struct Tail {
  std::uint64_t start = 0;
  std::vector<unsigned char> bytes;
};

std::optional<Tail> ReadTail(const ReadOnlyFile& file) {
  if (file.Size() < kEndSize) return std::nullopt;
  const std::size_t length =
      static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kEndSize + kMaxComment));
  Tail tail{file.Size() - length, std::vector<unsigned char>(length)};
  if (!file.ReadAt(tail.start, tail.bytes.data(), length)) return std::nullopt;
  return tail;
}

// Calls `visit(record, position)` for each end record candidate of the
// tail, from the last; stops at the first for which it answers true.
template <typename Visit>
bool AnyEndRecord(const Tail& tail, Visit visit) {
  const std::size_t length = tail.bytes.size();
  for (std::size_t position = length - kEndSize + 1; position-- > 0;) {
    const unsigned char* record = tail.bytes.data() + position;
    if (Read32(record) != kEndSignature || position + kEndSize + Read16(record + 20) > length) continue;
    if (visit(record, tail.start + position)) return true;
  }
  return false;
}

}  // namespace

// The end record is searched backwards over the longest comment it may
// carry; a candidate counts only when a central directory stands where it
// says, so signature bytes inside a comment or trailing data are passed over.
std::optional<DirectoryLocation> LocateCentralDirectory(const ReadOnlyFile& file) {
  const std::optional<Tail> tail = ReadTail(file);
  if (!tail) return std::nullopt;
  std::optional<DirectoryLocation> location;
  AnyEndRecord(*tail, [&](const unsigned char* record, std::uint64_t recordPosition) {
    std::optional<Declared> declared;
    if (recordPosition >= kLocatorSize) declared = ReadZip64End(file, recordPosition - kLocatorSize);
    if (!declared)
      declared =
          Declared{Read16(record + 10), Read32(record + 12), Read32(record + 16), recordPosition, true};
    location = Resolve(file, *declared);
    return location.has_value();
  });
  return location;
}

// A file cut off before its end record keeps its start; an end record
// that outlived a cut (a download whose parts came out of order) points
// past the end. An end record that points within the file where no
// directory stands is a damaged archive, not a short one.
bool EndsEarly(const ReadOnlyFile& file) {
  const std::optional<Tail> tail = ReadTail(file);
  bool anyRecord = false;
  const bool pastTheEnd = tail && AnyEndRecord(*tail, [&](const unsigned char* record, std::uint64_t) {
                            anyRecord = true;
                            return std::uint64_t{Read32(record + 16)} + Read32(record + 12) > file.Size();
                          });
  return pastTheEnd || (!anyRecord && HasSignature(file, 0, kLocalSignature));
}

}  // namespace tolvane::zip
