// The main dialog's game folder: which one it manages, shown in its
// caption and in the tooltip of "Open Orlath folder", changed from that
// button's menu, and the Proton folder offered at start under Wine.

#include <windowsx.h>

#include "library/mod_catalog.h"
#include "library/mod_support.h"
#include "library/update_recovery.h"
#include "res/resource.h"
#include "ui/dialog/game_folder_menu.h"
#include "ui/dialog/tolvane_dlg.h"
#include "ui/win32/private_messages.h"

namespace tolvane {
namespace {

// Archives named at start wait this long at most for the Proton search, which
// lists a few folders: a library on a drive that does not answer must not
// hold them for good.
constexpr UINT kProtonWaitMs = 3000;

}  // namespace

void CTolvaneDlg::UseGameFolder(const GameFolderChoice& choice) {
  m_game = InUse(choice, m_folders);
  m_gameSource = choice.source;
  m_gameFolderNotice = choice.notice;
}

void CTolvaneDlg::ShowGameFolder() {
  ::SetWindowTextW(m_hWnd, DialogCaption(m_game).c_str());
  m_gameFolderTip.SetText(GameFolderTip(m_game));
}

// What kept its state in the old folder (the undo history, a search) now
// reads it from the new one; work an end of Tolvane cut short there is
// finished first, as at start.
void CTolvaneDlg::SwitchGameFolder(GameFolderInUse game) {
  m_game = std::move(game);
  ShowGameFolder();
  RecoverInterruptedWork(m_game, *m_pWindowSeam);
  m_history.emplace(m_game.Folder());
  RefreshModList();
  ReadModSupport(Context());
  ResumeSearch();
}

// Never while work or a search uses the folder in use.
bool CTolvaneDlg::CanChangeGameFolder() const { return IsIdle() && !m_controlLock.Locked() && !Searching(); }

void CTolvaneDlg::ShowGameFolderMenu(std::optional<POINT> at) {
  static const std::vector<ProtonGameFolder> kNone;
  const GameFolderMenuPick pick =
      tolvane::ShowGameFolderMenu(m_hWnd, GetDlgItem(IDC_OPEN_GAME_FOLDER), at, m_game,
                                  m_protonFolders ? *m_protonFolders : kNone, CanChangeGameFolder());
  if (!CanChangeGameFolder()) return;
  GameFolderSettings settings(*m_pSettings);
  switch (pick.kind) {
    case GameFolderMenuPick::Kind::kChoose:
      if (const std::optional<std::wstring> folder = AskForGameFolder(*m_pWindowSeam, m_game))
        SwitchGameFolder(UseChosenGameFolder(settings, m_folders, *folder));
      break;
    case GameFolderMenuPick::Kind::kDefault:
      SwitchGameFolder(UseDefaultGameFolder(settings, m_folders));
      break;
    case GameFolderMenuPick::Kind::kProton:
      SwitchGameFolder(UseChosenGameFolder(settings, m_folders, pick.folder));
      break;
    case GameFolderMenuPick::Kind::kNothing:
      break;
  }
}

// A right click on the button, Shift+F10 or the menu key while it has the
// focus (then the position is -1, -1).
MessageResult CTolvaneDlg::OnContextMenu(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(wParam) != GetDlgItem(IDC_OPEN_GAME_FOLDER)) return std::nullopt;
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ShowGameFolderMenu(lParam == -1 ? std::nullopt : std::optional<POINT>(at));
  return 0;
}

// Also posted by the dialog itself to make a waiting offer once it is idle.
MessageResult CTolvaneDlg::OnProtonFoldersFound(WPARAM, LPARAM) {
  if (std::optional<std::vector<ProtonGameFolder>> found = m_protonFinder.TakeResult()) {
    m_protonFolders = std::move(found);
    m_protonOfferDue = true;
  }
  OfferProtonFolderWhenIdle();
  return 0;
}

// Under Wine only: on Windows, Steam runs Orlath without Proton.
void CTolvaneDlg::StartProtonSearch() {
  if (!m_pLinuxHost->UnderWine()) return;
  m_protonFinder.Start(m_hWnd, *m_pLinuxHost);
  SetTimer(m_hWnd, kProtonWaitTimer, kProtonWaitMs, nullptr);
}

void CTolvaneDlg::OnProtonWaitTimer() {
  KillTimer(m_hWnd, kProtonWaitTimer);
  m_protonWaitOver = true;
  if (!m_queuedArchives.empty()) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
}

// The player hears once, when the window first shows, that the folder they
// chose is gone.
void CTolvaneDlg::TellGameFolderNotice() {
  const std::wstring notice = std::exchange(m_gameFolderNotice, {});
  if (!notice.empty()) m_pWindowSeam->ShowMessage(notice, L"Tolvane", DialogWindow::kOkInformation);
}

// Once per start, with nothing else on the screen. A folder given for this
// run is the player's own choice: nothing is offered in its place.
void CTolvaneDlg::OfferProtonFolderWhenIdle() {
  if (!m_protonOfferDue || !IsIdle() || m_showingFailure) return;
  m_protonOfferDue = false;
  KillTimer(m_hWnd, kProtonWaitTimer);
  GameFolderSettings settings(*m_pSettings);
  const ProtonOffer offer =
      m_gameSource == GameFolderSource::kCommandLine
          ? ProtonOffer{}
          : StartUpProtonOffer(m_pLinuxHost->UnderWine(), m_game, *m_protonFolders, settings);
  if (offer.kind == ProtonOffer::Kind::kQuestion) {
    const int answer = m_pWindowSeam->ShowMessage(offer.text, L"Tolvane", DialogWindow::kYesNoQuestion);
    settings.RememberOffered(offer.folders);
    if (answer == DialogWindow::kAnswerYes)
      SwitchGameFolder(UseChosenGameFolder(settings, m_folders, offer.folders[0]));
  } else if (offer.kind == ProtonOffer::Kind::kNotice) {
    m_pWindowSeam->ShowMessage(offer.text, L"Tolvane", DialogWindow::kOkInformation);
    settings.RememberOffered(offer.folders);
  }
  if (!m_queuedArchives.empty()) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
}

bool CTolvaneDlg::AwaitingProtonOffer() const {
  const bool searching = m_pLinuxHost->UnderWine() && !m_protonFolders;
  return !m_protonWaitOver && (searching || m_protonOfferDue);
}

}  // namespace tolvane
