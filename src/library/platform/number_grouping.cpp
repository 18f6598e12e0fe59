#include "library/platform/number_grouping.h"

#include <vector>

namespace tolvane {
namespace {

constexpr std::size_t kMostGroups = 9;

std::vector<unsigned> GroupSizes(std::wstring_view localeGrouping) {
  std::vector<unsigned> sizes{0};
  for (const wchar_t c : localeGrouping) {
    if (c == L';') {
      sizes.push_back(0);
    } else if (c >= L'0' && c <= L'9') {
      sizes.back() = sizes.back() * 10 + static_cast<unsigned>(c - L'0');
    }
  }
  return sizes;
}

}  // namespace

// The two forms differ only at their end: a last 0 says "repeat" in the
// locale's text and "stop" in Grouping.
unsigned NumberFormatGrouping(std::wstring_view localeGrouping) {
  std::vector<unsigned> sizes = GroupSizes(localeGrouping);
  if (sizes.back() == 0) {
    sizes.pop_back();
  } else {
    sizes.push_back(0);
  }
  if (sizes.size() > kMostGroups) sizes.resize(kMostGroups);
  unsigned grouping = 0;
  for (const unsigned size : sizes) grouping = grouping * 10 + size % 10;
  return grouping;
}

}  // namespace tolvane
