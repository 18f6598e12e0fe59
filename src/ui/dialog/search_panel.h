#pragma once

// The guided search's panel in the dialog's right column: while a search
// runs it stands where the buttons were. Its text says which test this is
// and what to do; its buttons take the player's answers, and at the end
// give the mods back. The answers are greyed for a moment after each test
// is set up, so that a key pressed twice cannot answer a test not yet run.

#include <windows.h>

#include <string>

#include "library/broken_mod_search.h"

namespace tolvane {

class SearchPanel {
 public:
  void Attach(HWND dialog) { dialog_ = dialog; }

  // The panel in place of the buttons, for the search as it stands: its
  // answers while it runs, the two ways of giving the mods back once it
  // has ended. Screen readers hear of a new text.
  void Show(const BrokenModSearch& search);
  // The buttons back in place of the panel.
  void Hide();
  bool Shown() const { return shown_; }
  std::wstring Text() const { return text_; }

  // The answers greyed until the timer (kSearchHoldTimer) ends the hold.
  void HoldAnswers();
  void OnHoldTimer();

 private:
  void ShowButtons(bool search) const;
  void SetText(const std::wstring& text);

  HWND dialog_ = nullptr;
  bool shown_ = false;
  std::wstring text_;
};

// The timer of the dialog that ends a hold of the answers.
inline constexpr UINT_PTR kSearchHoldTimer = 2;

}  // namespace tolvane
