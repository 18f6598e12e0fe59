/*
 * Formats the item lists of work messages, naming at most kMostItemsShown items and summing up the
 * rest as "and N more".
 */
#include "library/work_outcome.h"

#include <algorithm>
#include <initializer_list>

namespace tolvane {

std::wstring AndMore(std::size_t count) {
  return count > kMostItemsShown ? L"and " + std::to_wstring(count - kMostItemsShown) + L" more" : std::wstring();
}

void AppendWorkLines(std::wstring& text, std::initializer_list<const std::vector<WorkLine>*> lists) {
  std::size_t shown = 0;
  std::size_t count = 0;
  for (const std::vector<WorkLine>* list : lists) {
    count += list->size();
    // The cap is shared by all lists: with lists of 8 and 5 lines, all 8 lines and the first 2 of
    // the second list show, then "and 3 more". Each list's first shown line opens a paragraph.
    for (std::size_t i = 0; i < list->size() && shown < kMostItemsShown; ++i, ++shown) {
      text += (i == 0 ? L"\n\n" : L"\n") + (*list)[i].label + L": " + (*list)[i].words;
    }
  }
  if (count > kMostItemsShown) text += L"\n" + AndMore(count);
}

std::wstring NamedList(const std::wstring& prefix, const std::vector<std::wstring>& names) {
  std::wstring line = prefix;
  const std::size_t shown = std::min(names.size(), kMostItemsShown);
  for (std::size_t i = 0; i < shown; ++i) line += (i == 0 ? L" " : L", ") + names[i];
  if (names.size() > kMostItemsShown) line += L" " + AndMore(names.size());
  return line;
}

}  // namespace tolvane
