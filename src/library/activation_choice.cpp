#include "library/activation_choice.h"

namespace tolvane {
namespace {

// The question comes before the later archives of a pack or a drop are
// extracted, so it cannot list the mods that its answer will cover.
std::wstring Question(const std::wstring& modName, const std::wstring& shownName, bool coversOthers) {
  std::wstring text = L"Would you like to activate this mod?\n\n\"" + shownName + L"\"";
  if (shownName != modName) text += L" (" + modName + L")";
  if (coversOthers) text += L"\n\nYour answer applies to every other new mod of this install too.";
  return text;
}

}  // namespace

bool ActivationChoice::Activate(MessageBoxOwner& window, const std::wstring& modName,
                                const std::wstring& shownName) const {
  if (remembered_ != nullptr && *remembered_ != -1) return *remembered_ == 1;
  const bool yes = window.ShowMessage(Question(modName, shownName, remembered_ != nullptr),
                                      L"Should this mod be activated?",
                                      MessageBoxOwner::kYesNoQuestion) == MessageBoxOwner::kAnswerYes;
  if (remembered_ != nullptr) *remembered_ = yes ? 1 : 0;
  return yes;
}

}  // namespace tolvane
