#include "library/mod_switch.h"

#include "library/platform/file_system.h"

namespace tolvane {
namespace {

// Moves never replace, so whatever stands at the target's name keeps the
// mod where it is; naming it lets the player sort the two out. Any other
// failure (the folder gone, access denied, a name too long for the other
// root) names the mod's folder.
NotSwitched WhyNotSwitched(const std::wstring& from, const std::optional<std::wstring>& to) {
  if (!to || !PathExists(*to)) return {L"its folder could not be moved.", from};
  return {std::wstring(IsFolder(*to) ? L"a folder" : L"a file") + L" of that name is in the way:", *to};
}

}  // namespace

ModSwitch SwitchModFolder(const GameFolderInUse& game, const ModEntry& mod) {
  const ModState target = OtherState(mod.state);
  const std::optional<std::wstring> targetRoot = ModRootPath(game, target);
  if (!targetRoot || !ModRootPath(game, mod.state)) return {};
  CreateFolder(*targetRoot);
  const std::optional<std::wstring> from = ModFolderPath(game, mod);
  if (!from) return {};
  const std::optional<std::wstring> to = ModFolderPath(game, {mod.name, target});
  if (to && MoveWithoutReplacing(*from, *to)) return {ModSwitch::Result::kMoved, {}};
  return {ModSwitch::Result::kNotMoved, WhyNotSwitched(*from, to)};
}

std::wstring NotSwitchedMessage(const ModEntry& mod, const NotSwitched& why) {
  return L"\"" + mod.name + L"\" cannot be " + (mod.state == kModActive ? L"disabled: " : L"enabled: ") +
         why.reason + L"\n\n" + why.path;
}

std::wstring NotSwitchedLine(const NotSwitched& why) { return why.reason + L" " + why.path; }

}  // namespace tolvane
