/*
 * Keeps the typed prefix and the time of its last character, and answers each character with the
 * first row, wrapping round, whose shown name begins with it.
 */
#include "library/type_ahead.h"

#include <algorithm>

#include "library/platform/collation.h"

namespace tolvane {
namespace {

constexpr wchar_t kBackspace = L'\b';

// The first row from `start` on, wrapping round, whose shown name begins
// with `prefix`.
std::optional<int> FindFrom(const ModCatalog& catalog, int start, const std::wstring& prefix) {
  const int count = catalog.Count();
  for (int step = 0; step < count; ++step) {
    // With 5 rows, a start of 5 gives row 0 first.
    const int row = ((start % count) + count + step) % count;
    if (StartsWithForDisplay(catalog.Row(row)->ShownName(), prefix)) return row;
  }
  return std::nullopt;
}

}  // namespace

bool TypeAhead::Typing(std::uint64_t nowMs) const { return !prefix_.empty() && nowMs - lastMs_ < kPauseMs; }

std::optional<int> TypeAhead::Type(wchar_t typed, std::uint64_t nowMs, int current, const ModCatalog& catalog) {
  const bool continues = Typing(nowMs);
  // Cleared first, so a pause drops the old prefix even when the character is then refused.
  if (!continues) prefix_.clear();
  if (typed == kBackspace) {
    if (!prefix_.empty()) prefix_.pop_back();
  } else if (typed < L' ' || (typed == L' ' && !continues)) {
    return std::nullopt;
  } else {
    prefix_.push_back(typed);
  }
  lastMs_ = nowMs;
  if (prefix_.empty() || catalog.Count() == 0) return std::nullopt;
  // Backspace down to one letter searches from the current row, keeping it when it still matches.
  const bool newPrefix = prefix_.size() == 1 && typed != kBackspace;
  return FindFrom(catalog, newPrefix ? current + 1 : std::max(current, 0), prefix_);
}

}  // namespace tolvane
