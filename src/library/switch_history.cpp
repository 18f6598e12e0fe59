/*
 * Keeps the undo steps latest first in a vector capped at kMostHistorySteps, and turns the latest
 * into menu words, an undo plan and its question. Record cleans each step before putting it at the
 * front, and the constructor feeds given steps through Record, so steps read from the file obey
 * the same rules. PlanUndo compares the latest step with the mods installed now.
 */
#include "library/switch_history.h"

#include <algorithm>

#include "library/state_text.h"
#include "library/work_outcome.h"
#include "library/zip/entry_name.h"

namespace tolvane {
namespace {

void KeepFolderNames(std::vector<std::wstring>& names) {
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::wstring& name) { return !zip::IsPortableName(name); }),
              names.end());
}

std::wstring Mods(std::size_t count) { return std::to_wstring(count) + (count == 1 ? L" mod" : L" mods"); }

// "57 mods will be enabled and 3 disabled." and the like; at least one of
// the counts is not 0.
std::wstring WhatChanges(const FolderSwitches& switches) {
  const std::size_t enabled = switches.enable.size(), disabled = switches.disable.size();
  // A zero count drops its clause: 0 enabled and 3 disabled give "3 mods will be disabled."
  if (disabled == 0) return Mods(enabled) + L" will be enabled.";
  if (enabled == 0) return Mods(disabled) + L" will be disabled.";
  return Mods(enabled) + L" will be enabled and " + std::to_wstring(disabled) + L" disabled.";
}

}  // namespace

SwitchHistory::SwitchHistory(std::vector<SwitchStep> latestFirst) {
  // Recording from the oldest end leaves the latest at the front: [A, B, C] records C, B, then A,
  // giving [A, B, C]; beyond kMostHistorySteps, the oldest are recorded first and so are the ones
  // dropped.
  for (auto step = latestFirst.rbegin(); step != latestFirst.rend(); ++step) Record(std::move(*step));
}

void SwitchHistory::Record(SwitchStep step) {
  step.what = OnOneLine(std::move(step.what));
  KeepFolderNames(step.switches.enable);
  KeepFolderNames(step.switches.disable);
  // Emptiness is checked after the filtering, so a step whose every name was dropped is not kept.
  if (step.switches.Empty()) return;
  steps_.insert(steps_.begin(), std::move(step));
  // Insertion is at the front, so the resize cuts the oldest steps from the back.
  if (steps_.size() > kMostHistorySteps) steps_.resize(kMostHistorySteps);
}

void SwitchHistory::RemoveLatest() {
  if (!steps_.empty()) steps_.erase(steps_.begin());
}

std::wstring SwitchWords(ModState newState, const std::wstring& shownName) {
  return (newState == kModActive ? L"Enable \"" : L"Disable \"") + shownName + L"\"";
}

std::wstring BulkSwitchWords(ModState newState, std::size_t count) {
  return (newState == kModActive ? L"Enable " : L"Disable ") + Mods(count);
}

std::wstring ApplySetWords(const std::wstring& setName) { return L"Apply \"" + setName + L"\""; }

std::wstring UndoItemText(const SwitchHistory& history) {
  const SwitchStep* latest = history.Latest();
  return latest ? L"Undo " + latest->what : L"Undo";
}

std::optional<UndoPlan> PlanUndo(const SwitchHistory& history, const InstalledMods& installed) {
  const SwitchStep* latest = history.Latest();
  if (!latest) return std::nullopt;
  UndoPlan plan{latest->what, {}, {}};
  // Each folder goes back to the state it had before the step.
  const auto back = [&](const std::vector<std::wstring>& folders, ModState before,
                        std::vector<std::wstring>& moves) {
    for (const std::wstring& folder : folders) {
      const ModEntry* mod = installed.Find(folder);
      if (!mod) {
        plan.missing.push_back(folder);
      } else if ((mod->state == kModActive) != (before == kModActive)) {
        moves.push_back(mod->name);
      }
    }
  };
  // Folders the step enabled were inactive before it, so those active now go into the plan's
  // disable list, and the reverse for folders it disabled. A step that enabled A and B, with A
  // active now, B off again and C gone, disables only A and names C missing.
  back(latest->switches.enable, kModInactive, plan.switches.disable);
  back(latest->switches.disable, kModActive, plan.switches.enable);
  return plan;
}

std::wstring UndoConfirmation(const UndoPlan& plan) {
  std::wstring text = L"Undo " + plan.what + L"?";
  // The change sentence is left out when every folder already is as before, so a plan with only
  // missing folders asks with just the skipped list.
  if (!plan.switches.Empty()) text += L" " + WhatChanges(plan.switches);
  if (!plan.missing.empty()) {
    const bool one = plan.missing.size() == 1;
    text += L"\n\n" + NamedList(Mods(plan.missing.size()) +
                                    (one ? L" of this step is no longer installed and is skipped:"
                                         : L" of this step are no longer installed and are skipped:"),
                                plan.missing);
  }
  return text;
}

}  // namespace tolvane
