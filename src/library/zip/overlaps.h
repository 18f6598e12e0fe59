#pragma once

#include <cstdint>
#include <vector>

namespace tolvane::zip {

// The bytes an entry occupies in the archive, [begin, end); an empty span
// takes no part.
struct Span {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
};

// For each span, whether it shares a byte with another one. O(n log n).
std::vector<bool> FindOverlaps(const std::vector<Span>& spans);

}  // namespace tolvane::zip
