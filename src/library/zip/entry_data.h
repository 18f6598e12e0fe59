#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "library/platform/file_stream.h"
#include "library/zip/central_directory.h"

namespace tolvane::zip {

inline bool IsSupportedMethod(std::uint16_t method) { return method == 0 || method == 8; }

// Streams entries' data, stored or deflated, through buffers reused from
// one entry to the next, so memory does not grow with an entry's size.
class EntryDecoder {
 public:
  using Sink = std::function<bool(const unsigned char* data, std::size_t size)>;

  EntryDecoder();
  EntryDecoder(const EntryDecoder&) = delete;
  EntryDecoder& operator=(const EntryDecoder&) = delete;
  ~EntryDecoder();

  // Hands the entry's bytes to `sink`, never more than its declared size.
  // True when the data checks out: the compressed data ends within its
  // compressed size, and it yields exactly the declared size with the
  // declared CRC. False also when the sink fails.
  bool Decode(const ReadOnlyFile& file, const CentralRecord& record, std::uint64_t dataOffset,
              const Sink& sink);

 private:
  bool Copy(const ReadOnlyFile& file, const CentralRecord& record, std::uint64_t dataOffset,
            const Sink& sink);
  bool Inflate(const ReadOnlyFile& file, const CentralRecord& record, std::uint64_t dataOffset,
               const Sink& sink);

  z_stream stream_{};
  bool streamReady_ = false;
  std::vector<unsigned char> input_;
  std::vector<unsigned char> output_;
};

}  // namespace tolvane::zip
