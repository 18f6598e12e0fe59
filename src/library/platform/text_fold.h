#pragma once

// Texts folded for finding a mod as the player types: a row's texts are
// folded once per catalog rebuild, the filter's words on each keystroke, and
// then compared plainly, so that the system is asked nothing per row.

#include <string>
#include <string_view>

namespace tolvane {

// `text` without regard to case and, on Windows, to accents: decomposed
// (NFD), its non-spacing marks dropped, then lower-cased as the invariant
// locale does ("Café Münster" folds to "cafe munster"). On POSIX only the
// case is folded, with the library's simple mapping (FoldCase). Never fails:
// a text the system cannot decompose (an unpaired surrogate) is decomposed
// with U+FFFD in that place. The same text always folds the same way, and
// ASCII folds to its lower case on every platform.
std::wstring FoldForMatching(std::wstring_view text);

}  // namespace tolvane
