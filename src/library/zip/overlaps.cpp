#include "library/zip/overlaps.h"

#include <algorithm>

namespace tolvane::zip {

// Sorted by start, a span overlaps an earlier one when it starts before the
// furthest end seen so far, and a later one when it ends after the next
// span's start (the earliest start among the later ones).
std::vector<bool> FindOverlaps(const std::vector<Span>& spans) {
  std::vector<std::size_t> order;
  order.reserve(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].begin < spans[i].end) order.push_back(i);
  }
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return spans[a].begin < spans[b].begin; });
  std::vector<bool> overlapping(spans.size(), false);
  std::uint64_t furthestEnd = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Span& span = spans[order[k]];
    const bool withEarlier = k > 0 && span.begin < furthestEnd;
    const bool withLater = k + 1 < order.size() && spans[order[k + 1]].begin < span.end;
    overlapping[order[k]] = withEarlier || withLater;
    furthestEnd = std::max(furthestEnd, span.end);
  }
  return overlapping;
}

}  // namespace tolvane::zip
