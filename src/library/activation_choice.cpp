#include "library/activation_choice.h"

namespace tolvane {

bool ActivationChoice::Activate(DialogWindow& window) const {
  if (remembered_ != nullptr && *remembered_ != -1) return *remembered_ == 1;
  const bool yes = window.ShowMessage(L"Would you like to activate this mod?", L"Should this mod be activated?",
                                      DialogWindow::kYesNoQuestion) == DialogWindow::kAnswerYes;
  if (remembered_ != nullptr) *remembered_ = yes ? 1 : 0;
  return yes;
}

}  // namespace tolvane
