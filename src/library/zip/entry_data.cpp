/*
 * Decodes one entry's data, stored (method 0) or raw deflate (method 8), through two fixed
 * buffers. It hands each piece to the sink and checks the length and CRC-32 against the central
 * record. One decoder keeps one inflate stream, reset for each entry. Any other method, a failed
 * read, a sink that answers false or a mismatch gives false.
 */
#include "library/zip/entry_data.h"

#include <algorithm>

namespace tolvane::zip {
namespace {

constexpr std::size_t kBufferSize = 256 * 1024;

std::uint32_t UpdateCrc(std::uint32_t crc, const unsigned char* data, std::size_t size) {
  return static_cast<std::uint32_t>(crc32_z(crc, data, size));
}

}  // namespace

EntryDecoder::EntryDecoder() : input_(kBufferSize), output_(kBufferSize) {
  // Raw deflate: entries carry no zlib header.
  streamReady_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
}

EntryDecoder::~EntryDecoder() {
  if (streamReady_) inflateEnd(&stream_);
}

bool EntryDecoder::Decode(const ReadOnlyFile& file, const CentralRecord& record, std::uint64_t dataOffset,
                          const Sink& sink) {
  if (record.method == 0) return Copy(file, record, dataOffset, sink);
  if (record.method == 8) return Inflate(file, record, dataOffset, sink);
  return false;
}

bool EntryDecoder::Copy(const ReadOnlyFile& file, const CentralRecord& record, std::uint64_t dataOffset,
                        const Sink& sink) {
  // Stored data must be exactly as long as what it decodes to.
  if (record.compressedSize != record.size) return false;
  std::uint32_t crc = 0;
  for (std::uint64_t done = 0; done < record.size;) {
    const std::size_t chunk =
        static_cast<std::size_t>(std::min<std::uint64_t>(input_.size(), record.size - done));
    if (!file.ReadAt(dataOffset + done, input_.data(), chunk) || !sink(input_.data(), chunk)) return false;
    crc = UpdateCrc(crc, input_.data(), chunk);
    done += chunk;
  }
  return crc == record.crc;
}

// Output beyond the declared size is never handed on: the entry is damaged
// as soon as it shows.
bool EntryDecoder::Inflate(const ReadOnlyFile& file, const CentralRecord& record, std::uint64_t dataOffset,
                           const Sink& sink) {
  // If the stream failed to set up, every deflated entry fails. The reset clears what the previous
  // entry left in the stream.
  if (!streamReady_ || inflateReset(&stream_) != Z_OK) return false;
  std::uint64_t unread = record.compressedSize;
  std::uint64_t produced = 0;
  std::uint32_t crc = 0;
  // Drops any input the previous entry left unread before the first read.
  stream_.avail_in = 0;
  for (;;) {
    if (stream_.avail_in == 0 && unread > 0) {
      const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(input_.size(), unread));
      if (!file.ReadAt(dataOffset + (record.compressedSize - unread), input_.data(), chunk)) return false;
      unread -= chunk;
      stream_.next_in = input_.data();
      stream_.avail_in = static_cast<uInt>(chunk);
    }
    stream_.next_out = output_.data();
    stream_.avail_out = static_cast<uInt>(output_.size());
    const int result = inflate(&stream_, Z_NO_FLUSH);
    const std::size_t length = output_.size() - stream_.avail_out;
    // This is checked before the sink sees the piece: with a declared size of 100 and 90 bytes
    // produced, a 20-byte piece ends decoding with nothing of it written.
    if (length > record.size - produced) return false;
    if (length > 0) {
      if (!sink(output_.data(), length)) return false;
      crc = UpdateCrc(crc, output_.data(), length);
      produced += length;
    }
    if (result == Z_STREAM_END) break;
    // Z_BUF_ERROR here: the compressed data ran out before the stream's end.
    if (result != Z_OK) return false;
  }
  // A stream that ends with fewer bytes than declared also fails here.
  return produced == record.size && crc == record.crc;
}

}  // namespace tolvane::zip
