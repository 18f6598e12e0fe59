/*
 * Builds the game folder's popup menu, shows it and turns the command picked into a
 * GameFolderMenuPick. Command ids come from the same `found` vector that maps them back to a
 * Proton path.
 */
#include "ui/dialog/game_folder_menu.h"

#include "library/game_folder_choice.h"
#include "ui/win32/handles.h"
#include "ui/win32/literal_text.h"

namespace tolvane {
namespace {

constexpr UINT kChooseCommand = 1;
constexpr UINT kDefaultCommand = 2;
// Proton items take ids from 100 up, in `found` order: the third folder found is command 102,
// which maps back to found[2].
constexpr UINT kFirstProtonCommand = 100;

win32::MenuHandle BuildMenu(const GameFolderInUse& inUse, const std::vector<ProtonGameFolder>& found,
                            bool canChange) {
  win32::MenuHandle owned(CreatePopupMenu());
  const HMENU menu = owned.get();
  const UINT changeable = canChange ? MF_ENABLED : MF_GRAYED;
  AppendMenuW(menu, MF_STRING | changeable, kChooseCommand, L"&Choose the game folder...");
  AppendMenuW(menu, MF_STRING | (canChange && !inUse.IsDefault() ? MF_ENABLED : MF_GRAYED), kDefaultCommand,
              L"Use the &default game folder");
  if (!found.empty()) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (std::size_t i = 0; i < found.size(); ++i) {
    // The folder IsFolderInUse reports is checked; `changeable` greys the Proton items too when
    // `canChange` is false.
    const UINT checked = IsFolderInUse(inUse, found[i].path) ? MF_CHECKED : MF_UNCHECKED;
    AppendMenuW(menu, MF_STRING | changeable | checked, kFirstProtonCommand + static_cast<UINT>(i),
                win32::LiteralText(L"Proton: " + found[i].path).c_str());
  }
  return owned;
}

// A menu asked for by the keyboard opens below the button, as a click's
// would open where the mouse is.
POINT MenuPlace(HWND button, std::optional<POINT> at) {
  if (at) return *at;
  RECT place{};
  GetWindowRect(button, &place);
  return {place.left, place.bottom};
}

}  // namespace

GameFolderMenuPick ShowGameFolderMenu(HWND owner, HWND button, std::optional<POINT> at,
                                      const GameFolderInUse& inUse,
                                      const std::vector<ProtonGameFolder>& found, bool canChange) {
  const win32::MenuHandle menu = BuildMenu(inUse, found, canChange);
  const POINT place = MenuPlace(button, at);
  // With TPM_RETURNCMD the chosen id is returned rather than posted. A dismissed menu returns
  // zero, which matches no case below and gives kNothing.
  const UINT command = static_cast<UINT>(TrackPopupMenuEx(
      menu.get(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN, place.x, place.y, owner, nullptr));
  if (command == kChooseCommand) return {GameFolderMenuPick::Kind::kChoose, {}};
  if (command == kDefaultCommand) return {GameFolderMenuPick::Kind::kDefault, {}};
  // The subtraction runs only once command is at least 100, so it cannot wrap. An id past the last
  // folder gives kNothing.
  if (command >= kFirstProtonCommand && command - kFirstProtonCommand < found.size())
    return {GameFolderMenuPick::Kind::kProton, found[command - kFirstProtonCommand].path};
  return {};
}

}  // namespace tolvane
