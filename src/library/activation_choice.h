#pragma once

// How the root of a newly installed mod is chosen: the activation question,
// asked for every new mod or once for several. Internal to the install
// pipeline.

#include <string>

#include "library/window_seams.h"

namespace tolvane {

class ActivationChoice {
 public:
  // Asked for every new mod.
  static ActivationChoice AlwaysAsk() { return ActivationChoice(nullptr); }
  // Asked for the first new mod only, saying that the answer holds for the
  // other new mods of the install; the answer is kept in `answer` (1 yes,
  // 0 no, -1 not asked yet) and taken for the others without asking.
  static ActivationChoice RememberedIn(int& answer) { return ActivationChoice(&answer); }

  // True for Mods, false for inactivemods. The question names the mod as
  // the list will show it, `shownName` (its readme's name, else its folder
  // name), with its folder name `modName` where the two differ.
  bool Activate(MessageBoxOwner& window, const std::wstring& modName, const std::wstring& shownName) const;

 private:
  explicit ActivationChoice(int* remembered) : remembered_(remembered) {}
  int* remembered_;
};

}  // namespace tolvane
