/*
 * Works out what applying a mod set would change, by comparing case-folded names in the set with
 * the installed mods. The plan holds the mods to enable and to disable, each sorted for display,
 * the set's names that are not installed, and the ignored lines. It feeds both the Yes/No question
 * shown before applying and the folder switches made by SwitchEachMod. The same comparison decides
 * which saved sets the menu shows as checked.
 */
#include "library/mod_set_apply.h"

#include <algorithm>
#include <unordered_set>

#include "library/bulk_switch.h"
#include "library/mod_set_store.h"
#include "library/platform/collation.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

using FoldedNames = std::unordered_set<std::wstring>;

// Names are folded so that comparisons ignore case, and names differing only in case become one
// entry.
template <class Items, class NameOf>
FoldedNames FoldedNamesOf(const Items& items, NameOf nameOf) {
  FoldedNames names;
  for (const auto& item : items) names.insert(FoldCase(nameOf(item)));
  return names;
}

void SortByName(std::vector<ModEntry>& mods) {
  std::sort(mods.begin(), mods.end(),
            [](const ModEntry& a, const ModEntry& b) { return SortsBeforeForDisplay(a.name, b.name); });
}

// "12 mods will be enabled and 40 disabled."
std::wstring ChangesSentence(const ModSetPlan& plan) {
  const std::size_t enabled = plan.toEnable.size();
  const std::size_t disabled = plan.toDisable.size();
  if (enabled == 0 && disabled == 0) return L"No mod will change.";
  if (disabled == 0) return CountOfMods(enabled) + L" will be enabled.";
  if (enabled == 0) return CountOfMods(disabled) + L" will be disabled.";
  // The second count is a bare number, since the noun from CountOfMods already stands before it.
  return CountOfMods(enabled) + L" will be enabled and " + std::to_wstring(disabled) + L" disabled.";
}

std::wstring NotInstalledLine(const std::vector<std::wstring>& names) {
  // One missing mod takes singular wording; any other count goes through CountOfMods and "are".
  const std::wstring lead = names.size() == 1
                                ? L"1 mod of this set is not installed:"
                                : CountOfMods(names.size()) + L" of this set are not installed:";
  return NamedList(lead, names);
}

YesNoQuestion ApplyQuestion(const std::wstring& what, const ModSetPlan& plan) {
  std::wstring text = L"Apply " + what + L"? " + ChangesSentence(plan);
  if (!plan.notInstalled.empty()) text += L"\n\n" + NotInstalledLine(plan.notInstalled);
  if (!plan.ignored.empty()) text += L"\n\n" + IgnoredLinesLine(plan.ignored);
  return {text, std::wstring(kSwitchQuestionCaption)};
}

}  // namespace

// Enables come first, then disables, each in the sorted order the plan holds.
std::vector<ModEntry> ModSetPlan::Moves() const {
  std::vector<ModEntry> moves = toEnable;
  moves.insert(moves.end(), toDisable.begin(), toDisable.end());
  return moves;
}

FolderSwitches ModSetPlan::Switches() const {
  FolderSwitches switches;
  for (const ModEntry& mod : toEnable) switches.enable.push_back(mod.name);
  for (const ModEntry& mod : toDisable) switches.disable.push_back(mod.name);
  return switches;
}

// Example: set {"A", "b"} with A active, B inactive and C active gives toEnable {B} and toDisable
// {C}; A stays as it is. A mod already matching the set is in neither list.
ModSetPlan PlanModSet(const ParsedModSet& set, const std::vector<ModEntry>& installed) {
  const FoldedNames named = FoldedNamesOf(set.mods, [](const std::wstring& name) { return name; });
  const FoldedNames present = FoldedNamesOf(installed, [](const ModEntry& mod) { return mod.name; });
  ModSetPlan plan;
  for (const ModEntry& mod : installed) {
    const bool inSet = named.count(FoldCase(mod.name)) != 0;
    if (inSet && mod.state != kModActive) plan.toEnable.push_back(mod);
    if (!inSet && mod.state == kModActive) plan.toDisable.push_back(mod);
  }
  SortByName(plan.toEnable);
  SortByName(plan.toDisable);
  // Set names keep the set's own spelling and order here; only the test against installed mods is
  // folded.
  std::copy_if(set.mods.begin(), set.mods.end(), std::back_inserter(plan.notInstalled),
               [&](const std::wstring& name) { return present.count(FoldCase(name)) == 0; });
  plan.ignored = set.ignored;
  return plan;
}

ModSetPlan PlanModSetOnDisk(const GameFolderInUse& game, const ParsedModSet& set) {
  return PlanModSet(set, ListInstalledMods(game));
}

YesNoQuestion ApplySetQuestion(std::wstring_view name, const ModSetPlan& plan) {
  return ApplyQuestion(L"\"" + std::wstring(name) + L"\"", plan);
}

YesNoQuestion ApplyClipboardSetQuestion(const ModSetPlan& plan) {
  return ApplyQuestion(L"the set from the clipboard", plan);
}

WorkOutcome ApplyModSetPlan(const GameFolderInUse& game, const ModSetPlan& plan, WorkMonitor& monitor) {
  return SwitchEachMod(game, plan.Moves(), monitor);
}

// A set with a refusal is never checked; otherwise it counts as applied when nothing needs
// enabling or disabling, even if some of its names are not installed.
bool IsAppliedSet(const ParsedModSet& set, const std::vector<ModEntry>& installed) {
  if (set.refusal) return false;
  const ModSetPlan plan = PlanModSet(set, installed);
  return plan.toEnable.empty() && plan.toDisable.empty();
}

std::vector<ModSetMenuItem> ModSetMenuItems(const GameFolderInUse& game,
                                            const std::vector<ModEntry>& installed) {
  std::vector<ModSetMenuItem> items;
  // Every saved set is read again on each call, so the checks follow the installed list passed in.
  for (std::wstring& name : ListModSets(game)) {
    const bool checked = IsAppliedSet(ReadModSet(game, name), installed);
    items.push_back({std::move(name), checked});
  }
  return items;
}

std::vector<ModEntry> CatalogMods(const ModCatalog& catalog) {
  std::vector<ModEntry> mods;
  for (const CatalogRow& row : catalog.AllRows()) mods.push_back(row.mod);
  return mods;
}

// Names come in catalog order, one for each row whose state is active.
std::vector<std::wstring> ActiveModNames(const ModCatalog& catalog) {
  std::vector<std::wstring> names;
  for (const CatalogRow& row : catalog.AllRows()) {
    if (row.mod.state == kModActive) names.push_back(row.mod.name);
  }
  return names;
}

}  // namespace tolvane
