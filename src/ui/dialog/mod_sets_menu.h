#pragma once

// The "Mod sets" button's menu and its commands: the saved sets by name
// (a click applies one; the set the active mods match is checked), saving
// the active mods as a set, deleting, importing and exporting a set's file,
// and a set's text through the clipboard. Every command runs on the
// dialog's thread except the moves of an apply, which the dialog starts on
// its runner (PlanRunner), after the question.
//
// The dialog's own commands go at the top (SetLeadingItems: "Undo ...",
// "Find a broken mod..."), and the PlanRunner hears which set each apply
// was for.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/mod_catalog.h"
#include "library/mod_set_apply.h"
#include "library/game_folder_in_use.h"
#include "library/window_seams.h"
#include "ui/framework/wnd.h"

namespace tolvane {

class ModSetsMenu {
 public:
  // An item above the sets; a separator follows the last.
  struct LeadingItem {
    std::wstring text;
    bool enabled = true;
    std::function<void()> run;
  };
  // Asked as the menu opens; none: the sets come first.
  using LeadingItemsSource = std::function<std::vector<LeadingItem>()>;
  // Starts the plan's moves on the runner, the player having said Yes;
  // `setName` is the set applied (empty for the clipboard's).
  using PlanRunner = std::function<void(const std::wstring& setName, ModSetPlan plan)>;

  // `catalog` is the list's: the active mods a save or copy takes, and
  // what the check mark is measured against.
  ModSetsMenu(const GameFolderInUse& game, const ModCatalog& catalog, PlanRunner runPlan);

  void SetLeadingItems(LeadingItemsSource source) { leading_ = std::move(source); }

  // Opens the menu below `button` (above it where the screen has no room),
  // owned by `owner`, and carries out what the player picks. `window`
  // shows the questions and messages; the name dialog and the file dialogs
  // are owned by `owner`. While `canSwitch` is false (mod support is off)
  // the items that apply a set are greyed.
  void Show(CWnd& owner, HWND button, DialogWindow& window, bool canSwitch);

 private:
  class Session;

  const GameFolderInUse& game_;
  const ModCatalog& catalog_;
  PlanRunner runPlan_;
  LeadingItemsSource leading_;
};

}  // namespace tolvane
