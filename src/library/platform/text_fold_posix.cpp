/*
 * On POSIX, matching folds only case, through FoldCase.
 */
#include "library/platform/text_fold.h"

#include "library/unicode.h"

namespace tolvane {

std::wstring FoldForMatching(std::wstring_view text) { return FoldCase(text); }

}  // namespace tolvane
