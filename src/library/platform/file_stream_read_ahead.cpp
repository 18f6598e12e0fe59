/*
 * Serves small ReadAt calls from a 256 KiB window that ReadAhead refills; reads over a quarter of
 * that size go straight to ReadDirect.
 */
#include <algorithm>
#include <cstring>

#include "library/platform/file_stream.h"

namespace tolvane {
namespace {

constexpr std::size_t kWindowSize = 256 * 1024;
// Reads this large gain nothing from the window and would only evict it.
constexpr std::size_t kLargestWindowedRead = kWindowSize / 4;

}  // namespace

bool ReadOnlyFile::ReadAhead(std::uint64_t offset) const {
  // Near the end of the file the window is shorter: with 100 bytes left past offset, it holds 100.
  const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(kWindowSize, size_ - offset));
  window_.bytes.resize(length);
  window_.start = offset;
  if (ReadDirect(offset, window_.bytes.data(), length)) return true;
  window_.bytes.clear();
  return false;
}

bool ReadOnlyFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const {
  // Written as size_ - offset so that offset + length cannot overflow.
  if (!IsOpen() || offset > size_ || length > size_ - offset) return false;
  if (length == 0) return true;
  if (length > kLargestWindowedRead) return ReadDirect(offset, buffer, length);
  // An empty window never holds a read, since length is nonzero here.
  const bool inWindow = offset >= window_.start && offset - window_.start + length <= window_.bytes.size();
  if (!inWindow && !ReadAhead(offset)) return false;
  std::memcpy(buffer, window_.bytes.data() + (offset - window_.start), length);
  return true;
}

}  // namespace tolvane
