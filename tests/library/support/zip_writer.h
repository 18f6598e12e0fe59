#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::testing {

// One archive member: the name in UTF-8 with "/" separators (a folder's name
// may end in "/"), the uncompressed bytes (ignored for folders).
struct ZipEntry {
  std::string name;
  std::string data;
  bool folder = false;
};

// A valid archive holding the entries in order; deflated unless `deflate` is
// false. A nested archive is just MakeZip's bytes as an entry's data.
std::string MakeZip(const std::vector<ZipEntry>& entries, bool deflate = true);

// Lower-level control over each record, for damaged and hostile archives.
enum class Descriptor { kNone, kWithSignature, kWithoutSignature };

struct RawZipEntry {
  std::string name;                      // bytes as stored, in the central directory
  std::optional<std::string> localName;  // a different name in the local header
  std::string data;                      // uncompressed
  std::uint16_t method = 8;              // 0 stored, 8 deflate; any other stores the bytes as they are
  bool utf8Flag = true;                  // general-purpose bit 11
  bool encrypted = false;                // bit 0; the bytes are stored unchanged
  bool zip64 = false;                    // sizes and offset in ZIP64 extra fields, 0xFFFFFFFF in the records
  Descriptor descriptor = Descriptor::kNone;
  std::optional<std::uint32_t> crc;                     // a wrong CRC, when set
  std::optional<std::uint64_t> declaredSize;            // a wrong uncompressed size, when set
  std::optional<std::string> storedBytes;               // replaces the compressed bytes, when set
  std::optional<std::uint64_t> declaredCompressedSize;  // a wrong compressed size, when set
  std::uint16_t versionMadeBy = 20;                     // high byte 3 makes externalAttributes Unix modes
  std::uint32_t externalAttributes = 0;
  // The central record points at another entry's local header (which must
  // come earlier) instead of a record of its own: the overlapping-entry bomb.
  // Method, CRC and sizes are then the other entry's; the name is this one's.
  std::optional<std::size_t> shareLocalOf;
};

struct ZipLayout {
  std::string prefix;  // bytes before the archive, as in a self-extractor
  std::string suffix;  // bytes after the end record
  // Whether recorded offsets count the prefix (an adjusted self-extractor) or
  // start at the archive (a plain concatenation).
  bool offsetsIncludePrefix = true;
  bool zip64End = false;  // ZIP64 end records, with 0xFFFF/0xFFFFFFFF in the classic one
  // The entry count the end records declare, when not the number of entries.
  // Without ZIP64 end records only its low 16 bits are kept, as writers do.
  std::optional<std::uint64_t> declaredCount;
  std::string directoryTail;  // bytes after the central records, counted in the directory's size
};

std::string MakeRawZip(const std::vector<RawZipEntry>& entries, const ZipLayout& layout = {});

// Raw deflate of `data`, as entries store it.
std::string Deflate(const std::string& data);

}  // namespace tolvane::testing
