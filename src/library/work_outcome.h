#pragma once

// What long work comes to: the one result a worker hands back to the
// dialog, whose end handler rebuilds the list, selects what the work names
// and shows its message.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// An item's line in a message: "LABEL: words".
struct WorkLine {
  std::wstring label;  // the item: an archive's file name, a mod's shown name
  std::wstring words;
  bool itemAtFault = false;  // a failure that was the item's own (a damaged archive)
};

struct WorkMessage {
  std::wstring text;
  std::wstring caption;
  unsigned style = 0;  // DialogWindow's kOk... values
};

struct WorkOutcome {
  std::vector<std::wstring> done;  // the mods placed or moved, in the order done
  std::vector<WorkLine> failed;    // the items not done, and why
  std::vector<WorkLine> notes;     // what to tell of items done
  bool stopped = false;            // the player stopped the work before its end
  std::optional<WorkMessage> message;  // the one message the end shows
  // The mod to make the current row after the rebuild; empty: the row stays.
  std::wstring select;
  // The activation answer an install leaves, for the dialog to keep.
  std::optional<int> activateChoice;
};

// Messages name at most this many items: ten lines keep a box on a
// 768-pixel screen at 150 % scale.
inline constexpr std::size_t kMostItemsShown = 10;

// "and N more" for a list of `count` items of which kMostItemsShown are
// shown; empty when all are.
std::wstring AndMore(std::size_t count);

// Appends at most kMostItemsShown lines "LABEL: words" of `lists` in turn
// (a paragraph break before the first), then "and N more" for the rest.
void AppendWorkLines(std::wstring& text, std::initializer_list<const std::vector<WorkLine>*> lists);

// "PREFIX A, B, C", naming at most kMostItemsShown, then "and N more".
std::wstring NamedList(const std::wstring& prefix, const std::vector<std::wstring>& names);

}  // namespace tolvane
