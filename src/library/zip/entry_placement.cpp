#include "library/zip/entry_placement.h"

#include <optional>
#include <string>

#include "library/zip/central_directory.h"
#include "library/zip/little_endian.h"
#include "library/zip/overlaps.h"

namespace tolvane::zip {
namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kLocalFixedSize = 30;
// A data descriptor holds at least a CRC and two 32-bit sizes.
constexpr std::uint64_t kShortestDescriptor = 12;

std::optional<std::uint64_t> Add(std::uint64_t a, std::uint64_t b) {
  if (a > UINT64_MAX - b) return std::nullopt;
  return a + b;
}

struct Placement {
  Span span;
  std::uint64_t dataOffset = kUnplaced;
};

// The entry's local header must agree with its central record on name and
// method; the central record's sizes and CRC are the ones used, since a
// local header written before its data (bit 3) leaves them zero.
Placement Place(const ReadOnlyFile& file, const DirectoryLocation& location, const CentralRecord& record,
                std::string& localName) {
  const std::optional<std::uint64_t> start = Add(record.localOffset, location.shift);
  unsigned char header[kLocalFixedSize];
  if (!record.complete || !start || !file.ReadAt(*start, header, sizeof header) ||
      Read32(header) != kLocalSignature || Read16(header + 8) != record.method) {
    return {};
  }
  const std::size_t nameLength = Read16(header + 26);
  const std::size_t extraLength = Read16(header + 28);
  if (nameLength != record.name.size()) return {};
  localName.resize(nameLength);
  if (!file.ReadAt(*start + kLocalFixedSize, localName.data(), nameLength) || localName != record.name)
    return {};
  const std::uint64_t dataOffset = *start + kLocalFixedSize + nameLength + extraLength;
  const std::optional<std::uint64_t> dataEnd = Add(dataOffset, record.compressedSize);
  const std::optional<std::uint64_t> end =
      dataEnd ? Add(*dataEnd, record.HasDataDescriptor() ? kShortestDescriptor : 0) : std::nullopt;
  if (!end || *end > location.start) return {};
  return {{*start, *end}, dataOffset};
}

}  // namespace

std::vector<std::uint64_t> PlaceEntries(const ReadOnlyFile& file, const DirectoryLocation& location) {
  std::vector<std::uint64_t> dataOffsets;
  std::vector<Span> spans;
  CentralDirectoryReader reader(file, location);
  CentralRecord record;
  std::string localName;
  while (reader.Next(record)) {
    const Placement placement = Place(file, location, record, localName);
    dataOffsets.push_back(placement.dataOffset);
    spans.push_back(placement.span);
  }
  const std::vector<bool> overlapping = FindOverlaps(spans);
  for (std::size_t i = 0; i < dataOffsets.size(); ++i) {
    if (overlapping[i]) dataOffsets[i] = kUnplaced;
  }
  return dataOffsets;
}

}  // namespace tolvane::zip
