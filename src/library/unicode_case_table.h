#pragma once

#include <cstddef>
#include <cstdint>

namespace tolvane {

struct CaseRange {
  std::uint32_t first;
  std::uint32_t last;
  std::uint32_t stride;
  std::int32_t delta;
};

// Sorted by first code point; ranges never overlap.
extern const CaseRange kLowerCaseRanges[];
extern const std::size_t kLowerCaseRangeCount;
// The Basic Multilingual Plane only.
extern const CaseRange kUpperCaseRanges[];
extern const std::size_t kUpperCaseRangeCount;

}  // namespace tolvane
