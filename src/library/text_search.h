#pragma once

// The one search a keystroke in the mod filter makes, over the folded texts
// of every row: megabytes at 5,000 mods with long descriptions.

#include <string_view>

namespace tolvane {

// Whether `text` holds `word`, byte for byte. An empty word stands in every
// text. Reads nothing outside the two views.
bool HoldsBytes(std::string_view text, std::string_view word);

}  // namespace tolvane
