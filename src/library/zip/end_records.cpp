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
    return Declared{Read64(record + 32), Read64(record + 40), Read64(record + 48), position};
  }
  return std::nullopt;
}

std::optional<DirectoryLocation> Resolve(const ReadOnlyFile& file, const Declared& declared) {
  if (declared.size > declared.recordPosition) return std::nullopt;
  const std::uint64_t start = declared.recordPosition - declared.size;
  if (declared.offset > start) return std::nullopt;
  if (declared.size > 0 && !HasSignature(file, start, kCentralSignature)) return std::nullopt;
  return DirectoryLocation{start, declared.size, declared.count, start - declared.offset};
}

}  // namespace

// The end record is searched backwards over the longest comment it may
// carry; a candidate counts only when a central directory stands where it
// says, so signature bytes inside a comment or trailing data are passed over.
std::optional<DirectoryLocation> LocateCentralDirectory(const ReadOnlyFile& file) {
  if (file.Size() < kEndSize) return std::nullopt;
  const std::size_t tailLength =
      static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kEndSize + kMaxComment));
  const std::uint64_t tailStart = file.Size() - tailLength;
  std::vector<unsigned char> tail(tailLength);
  if (!file.ReadAt(tailStart, tail.data(), tail.size())) return std::nullopt;
  for (std::size_t position = tailLength - kEndSize + 1; position-- > 0;) {
    const unsigned char* record = tail.data() + position;
    if (Read32(record) != kEndSignature || position + kEndSize + Read16(record + 20) > tailLength) continue;
    const std::uint64_t recordPosition = tailStart + position;
    std::optional<Declared> declared;
    if (recordPosition >= kLocatorSize) declared = ReadZip64End(file, recordPosition - kLocatorSize);
    if (!declared)
      declared = Declared{Read16(record + 10), Read32(record + 12), Read32(record + 16), recordPosition};
    if (std::optional<DirectoryLocation> location = Resolve(file, *declared)) return location;
  }
  return std::nullopt;
}

}  // namespace tolvane::zip
