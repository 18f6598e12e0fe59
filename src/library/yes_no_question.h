#pragma once

#include <string>

#include "library/window_seams.h"

namespace tolvane {

// A question asked before the player's files change in bulk (many mods
// switched, a set replaced or deleted): Yes and No with the question mark,
// No the default, so that only a deliberate Yes goes on.
struct YesNoQuestion {
  static constexpr unsigned kStyle = DialogWindow::kYesNoQuestion | DialogWindow::kDefaultNo;

  std::wstring text;
  std::wstring caption;
  unsigned style = kStyle;
};

// Asks it in a message box owned by the dialog; true on Yes.
inline bool PlayerSaysYes(DialogWindow& window, const YesNoQuestion& question) {
  return window.ShowMessage(question.text, question.caption, question.style) == DialogWindow::kAnswerYes;
}

}  // namespace tolvane
