/*
 * Builds ZIP archives in memory. For each entry, MakeRawZip writes a local header, the stored
 * bytes and an optional data descriptor. It then writes one central record per entry and the end
 * records. MakeZip maps plain file and folder entries onto it. Fields a test can override, such as
 * CRC, sizes, names, counts and layout, let records disagree with their data.
 */
#include "support/zip_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace tolvane::testing {
namespace {

constexpr std::uint32_t kMax32 = 0xFFFFFFFF;
constexpr std::uint16_t kDosTime = 0;                                    // 00:00:00
constexpr std::uint16_t kDosDate = ((2024 - 1980) << 9) | (1 << 5) | 1;  // 2024-01-01

// Fields are little-endian, and Put16 keeps only the low 16 bits: Put32(0x12345678) writes 78 56
// 34 12.
void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void Put64(std::string& out, std::uint64_t value) {
  Put32(out, static_cast<std::uint32_t>(value));
  Put32(out, static_cast<std::uint32_t>(value >> 32));
}

std::uint32_t Crc(const std::string& data) {
  return static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// What one entry's local record says; central records repeat it.
struct Record {
  std::uint16_t method = 0;
  std::uint16_t flags = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localOffset = 0;
  bool zip64 = false;
};

Record Describe(const RawZipEntry& entry, const std::string& stored) {
  Record record;
  record.method = entry.method;
  // Bit 0 marks encryption, bit 3 moves the CRC and sizes into a data descriptor, and bit 11 marks
  // UTF-8 names.
  record.flags =
      static_cast<std::uint16_t>((entry.encrypted ? 1 : 0) | (entry.descriptor != Descriptor::kNone ? 8 : 0) |
                                 (entry.utf8Flag ? 0x800 : 0));
  // Declared values replace the computed ones only when set; compressedSize counts the stored
  // bytes, and size counts the uncompressed data.
  record.crc = entry.crc.value_or(Crc(entry.data));
  record.compressedSize = entry.declaredCompressedSize.value_or(stored.size());
  record.size = entry.declaredSize.value_or(entry.data.size());
  record.zip64 = entry.zip64;
  return record;
}

std::string StoredBytes(const RawZipEntry& entry) {
  if (entry.storedBytes) return *entry.storedBytes;
  // Given stored bytes are written as they are. Otherwise only an unencrypted entry of method 8 is
  // deflated, and every other entry stores its data unchanged.
  return entry.method == 8 && !entry.encrypted ? Deflate(entry.data) : entry.data;
}

std::uint16_t VersionNeeded(const Record& record) { return record.zip64 ? 45 : 20; }

void AppendLocal(std::string& out, const std::string& name, const Record& record) {
  // With bit 3 set, the local header carries zeros for the CRC and sizes, and the descriptor gives
  // them.
  const bool deferred = (record.flags & 8) != 0;
  Put32(out, 0x04034b50);
  Put16(out, VersionNeeded(record));
  Put16(out, record.flags);
  Put16(out, record.method);
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, deferred ? 0 : record.crc);
  if (record.zip64) {
    // Zip64 puts all-ones in both 32-bit sizes and the real sizes in the extra field below.
    Put32(out, kMax32);
    Put32(out, kMax32);
  } else {
    Put32(out, deferred ? 0 : static_cast<std::uint32_t>(record.compressedSize));
    Put32(out, deferred ? 0 : static_cast<std::uint32_t>(record.size));
  }
  Put16(out, static_cast<std::uint32_t>(name.size()));
  // The extra field is 20 bytes: a 2-byte id, a 2-byte length of 16 and two 8-byte sizes.
  Put16(out, record.zip64 ? 20 : 0);
  out += name;
  if (record.zip64) {
    Put16(out, 0x0001);
    Put16(out, 16);
    Put64(out, deferred ? 0 : record.size);
    Put64(out, deferred ? 0 : record.compressedSize);
  }
}

void AppendDescriptor(std::string& out, Descriptor descriptor, const Record& record) {
  if (descriptor == Descriptor::kNone) return;
  // Only kWithSignature writes the signature. Both kinds then give the CRC and the sizes, 8 bytes
  // each under zip64 and 4 otherwise.
  if (descriptor == Descriptor::kWithSignature) Put32(out, 0x08074b50);
  Put32(out, record.crc);
  if (record.zip64) {
    Put64(out, record.compressedSize);
    Put64(out, record.size);
  } else {
    Put32(out, static_cast<std::uint32_t>(record.compressedSize));
    Put32(out, static_cast<std::uint32_t>(record.size));
  }
}

void AppendCentral(std::string& out, const RawZipEntry& entry, const Record& record) {
  Put32(out, 0x02014b50);
  // The name, version made by and external attributes come from the entry, not the record, so an
  // entry that shares another's local header keeps its own.
  Put16(out, entry.versionMadeBy);
  Put16(out, VersionNeeded(record));
  Put16(out, record.flags);
  Put16(out, record.method);
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, record.crc);
  Put32(out, record.zip64 ? kMax32 : static_cast<std::uint32_t>(record.compressedSize));
  Put32(out, record.zip64 ? kMax32 : static_cast<std::uint32_t>(record.size));
  Put16(out, static_cast<std::uint32_t>(entry.name.size()));
  // That is 28 bytes: an id and a length of 24, 4 bytes together, then size, compressed size and
  // local offset, 8 bytes each.
  Put16(out, record.zip64 ? 28 : 0);
  Put16(out, 0);  // comment
  Put16(out, 0);  // disk
  Put16(out, 0);  // internal attributes
  Put32(out, entry.externalAttributes);
  Put32(out, record.zip64 ? kMax32 : static_cast<std::uint32_t>(record.localOffset));
  out += entry.name;
  if (record.zip64) {
    Put16(out, 0x0001);
    Put16(out, 24);
    Put64(out, record.size);
    Put64(out, record.compressedSize);
    Put64(out, record.localOffset);
  }
}

void AppendEnd(std::string& out, std::uint64_t count, std::uint64_t centralOffset, std::uint64_t centralSize,
               std::uint64_t offsetBase, bool zip64) {
  if (zip64) {
    // The locator below points at this record, measured from the same base as every other offset.
    const std::uint64_t zip64EndOffset = out.size() - offsetBase;
    Put32(out, 0x06064b50);
    // 44 is the record's length after this field: 2+2+4+4+8+8+8+8.
    Put64(out, 44);
    Put16(out, 45);
    Put16(out, 45);
    Put32(out, 0);
    Put32(out, 0);
    Put64(out, count);
    Put64(out, count);
    Put64(out, centralSize);
    Put64(out, centralOffset);
    Put32(out, 0x07064b50);
    Put32(out, 0);
    Put64(out, zip64EndOffset);
    Put32(out, 1);
  }
  Put32(out, 0x06054b50);
  Put16(out, 0);
  Put16(out, 0);
  // Under zip64 the classic end record holds only all-ones markers and leaves the counts and
  // offsets to the zip64 record.
  Put16(out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(count));
  Put16(out, zip64 ? 0xFFFF : static_cast<std::uint32_t>(count));
  Put32(out, zip64 ? kMax32 : static_cast<std::uint32_t>(centralSize));
  Put32(out, zip64 ? kMax32 : static_cast<std::uint32_t>(centralOffset));
  Put16(out, 0);  // comment
}

}  // namespace

std::string Deflate(const std::string& data) {
  z_stream stream{};
  // -MAX_WBITS makes raw deflate data with no zlib header or checksum.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound sizes the buffer for the worst case, so one Z_FINISH call is enough to end the
  // stream.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  // The output is trimmed and deflateEnd frees the stream before a result other than Z_STREAM_END
  // throws.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

std::string MakeRawZip(const std::vector<RawZipEntry>& entries, const ZipLayout& layout) {
  std::string out = layout.prefix;
  // For example, with a 100-byte prefix the first local header starts at byte 100. Its recorded
  // offset is 100 when offsets include the prefix, and 0 otherwise.
  const std::uint64_t offsetBase = layout.offsetsIncludePrefix ? 0 : layout.prefix.size();
  std::vector<Record> records;
  for (const RawZipEntry& entry : entries) {
    // A shared entry writes no local header and copies the earlier record, offset included, so two
    // central records point at one local header.
    if (entry.shareLocalOf) {
      if (*entry.shareLocalOf >= records.size())
        throw std::logic_error("shareLocalOf must name an earlier entry");
      records.push_back(records[*entry.shareLocalOf]);
      continue;
    }
    const std::string stored = StoredBytes(entry);
    Record record = Describe(entry, stored);
    record.localOffset = out.size() - offsetBase;
    AppendLocal(out, entry.localName.value_or(entry.name), record);
    out += stored;
    AppendDescriptor(out, entry.descriptor, record);
    records.push_back(record);
  }
  const std::uint64_t centralOffset = out.size() - offsetBase;
  for (std::size_t i = 0; i < entries.size(); ++i) AppendCentral(out, entries[i], records[i]);
  out += layout.directoryTail;
  // Any directoryTail counts toward the central directory's size.
  const std::uint64_t centralSize = out.size() - offsetBase - centralOffset;
  AppendEnd(out, layout.declaredCount.value_or(entries.size()), centralOffset, centralSize, offsetBase,
            layout.zip64End);
  return out + layout.suffix;
}

std::string MakeZip(const std::vector<ZipEntry>& entries, bool deflate) {
  std::vector<RawZipEntry> raw;
  raw.reserve(entries.size());
  for (const ZipEntry& entry : entries) {
    RawZipEntry item;
    item.name = entry.name;
    if (entry.folder) {
      // A folder's name gets one trailing "/" and no data, and is stored with method 0.
      if (item.name.empty() || item.name.back() != '/') item.name += '/';
      item.method = 0;
      item.externalAttributes = 0x10;  // the MS-DOS folder attribute
    } else {
      item.data = entry.data;
      item.method = deflate ? 8 : 0;
    }
    raw.push_back(std::move(item));
  }
  return MakeRawZip(raw);
}

}  // namespace tolvane::testing
