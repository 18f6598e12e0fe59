#pragma once

// What the dialog says of a narrowed mod list: the label above it, the
// list's accessible name, and the grey text of a narrowing that leaves no
// row. Counts are written as the user's locale writes numbers (FormatCount).

#include <string>

#include "library/mod_filter.h"
#include "library/mod_narrowing.h"

namespace tolvane {

// The label's text (with its access key): "Installed &mods" while nothing
// narrows the list, else "Installed &mods: 12 of 3,402 shown".
std::wstring ModListLabel(const ShownCount& count);

// The list's accessible name: "Installed mods" while nothing narrows it,
// else "Installed mods, 12 of 3,402 shown".
std::wstring ModListAccessibleName(const ShownCount& count);

// The grey text of a list that a filter leaves without rows while the
// catalog has some: `No mod matches "TEXT".` while the filter has words
// (TEXT as typed, less the white space at its ends), else `No active mods.`
// or `No inactive mods.` for the Show choice alone. Empty when the filter
// narrows nothing. An empty catalog shows EmptyListText instead.
std::wstring NoMatchText(const ModFilter& filter);

}  // namespace tolvane
