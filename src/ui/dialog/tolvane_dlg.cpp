#include "ui/dialog/tolvane_dlg.h"

#include <shellapi.h>

#include <utility>

#include "library/bulk_switch.h"
#include "library/finish_work.h"
#include "library/game_folder.h"
#include "library/mod_catalog.h"
#include "library/mod_install.h"
#include "library/mod_set_apply.h"
#include "library/narrowing_texts.h"
#include "library/mod_operations.h"
#include "library/mod_support.h"
#include "library/update_recovery.h"
#include "library/yes_no_question.h"
#include "res/resource.h"
#include "ui/win32/handles.h"
#include "ui/install/archive_handover.h"
#include "ui/dialog/dialog_decorations.h"
#include "ui/dialog/main_dialog_mark.h"
#include "ui/framework/paint_dc.h"
#include "ui/win32/clipboard.h"
#include "ui/win32/failure_boundary.h"
#include "ui/win32/literal_text.h"
#include "ui/win32/private_messages.h"

namespace tolvane {
namespace {

constexpr UINT_PTR kDpiTimer = 1;
constexpr wchar_t kInstallWork[] = L"the install";
constexpr wchar_t kStopInstallQuestion[] =
    L"An install is in progress. Stop it and close Tolvane?\n\nMods it has already installed stay; the archive it "
    L"is installing now is left out.";
constexpr wchar_t kSwitchWork[] = L"switching the mods";
constexpr wchar_t kUndoWork[] = L"the undo";
constexpr wchar_t kStopSwitchQuestion[] =
    L"Mods are being switched. Stop and close Tolvane?\n\nMods already switched stay switched; no move is cut "
    L"short.";

// How the controls follow the window's growth: the list takes all of it,
// the check box stays below the list, the logo, separator and buttons keep
// to the right edge, and the hidden controls to the bottom-right corner.
// The label above the list stays; in the filter row between them, the edit
// takes the width and the drop-down keeps to the list's right edge.
constexpr AnchoredControl kAnchors[] = {
    {IDC_MOD_LIST, kGrowsBothWays},        {IDC_MOD_SUPPORT, kFollowsBottom},
    {IDC_LOGO, kFollowsRight},             {IDC_SEPARATOR_TOP, kFollowsRight},
    {IDC_INSTALL_MOD, kFollowsRight},      {IDC_GET_MODS, kFollowsRight},
    {IDC_OPEN_GAME_FOLDER, kFollowsRight}, {IDC_MOD_SETS, kFollowsRight},
    {IDC_SEPARATOR_BOTTOM, kFollowsCorner},
    {IDC_SELECTED_LABEL, kFollowsCorner},  {IDOK, kFollowsCorner},
    {IDCANCEL, kFollowsCorner},            {IDC_INSTALL_STATUS, kFollowsBottom},
    {IDC_INSTALL_PROGRESS, kFollowsBottom}, {IDC_STOP_INSTALL, kFollowsBottom},
    {IDC_FILTER, kGrowsAcross},            {IDC_SHOW_LABEL, kFollowsRight},
    {IDC_SHOW, kFollowsRight},             {IDC_FIND_BROKEN_MOD, kFollowsRight},
    {IDC_SEARCH_TEXT, kFollowsRight},      {IDC_SEARCH_STILL_THERE, kFollowsRight},
    {IDC_SEARCH_GONE, kFollowsRight},      {IDC_SEARCH_SKIP, kFollowsRight},
    {IDC_SEARCH_GIVE_BACK_WITHOUT, kFollowsRight}, {IDC_SEARCH_STOP, kFollowsRight},
};

}  // namespace

const MessageMapEntry<CTolvaneDlg> CTolvaneDlg::kMessageMap[] = {
    OnMessage<&CTolvaneDlg::OnNcActivate>(WM_NCACTIVATE),
    OnMessage<&CTolvaneDlg::OnSysCommand>(WM_SYSCOMMAND),
    OnMessage<&CTolvaneDlg::OnDpiChanged>(WM_DPICHANGED),
    OnMessage<&CTolvaneDlg::OnTimer>(WM_TIMER),
    OnMessage<&CTolvaneDlg::OnPaint>(WM_PAINT),
    OnMessage<&CTolvaneDlg::OnQueryDragIcon>(WM_QUERYDRAGICON),
    OnCommand<&CTolvaneDlg::InstallNewMod>(IDC_INSTALL_MOD, BN_CLICKED),
    OnCommand<&CTolvaneDlg::OpenGameFolder>(IDC_OPEN_GAME_FOLDER, BN_CLICKED),
    OnCommand<&CTolvaneDlg::OpenModPortal>(IDC_GET_MODS, BN_CLICKED),
    OnCommand<&CTolvaneDlg::ShowModSetsMenu>(IDC_MOD_SETS, BN_CLICKED),
    OnCommand<&CTolvaneDlg::SetModSupport>(IDC_MOD_SUPPORT, BN_CLICKED),
    OnCommand<&CTolvaneDlg::StartSearch>(IDC_FIND_BROKEN_MOD, BN_CLICKED),
    OnCommand<&CTolvaneDlg::AnswerStillThere>(IDC_SEARCH_STILL_THERE, BN_CLICKED),
    OnCommand<&CTolvaneDlg::AnswerGone>(IDC_SEARCH_GONE, BN_CLICKED),
    OnCommand<&CTolvaneDlg::SkipTest>(IDC_SEARCH_SKIP, BN_CLICKED),
    OnCommand<&CTolvaneDlg::StopSearch>(IDC_SEARCH_STOP, BN_CLICKED),
    OnCommand<&CTolvaneDlg::GiveModsBackWithoutCulprits>(IDC_SEARCH_GIVE_BACK_WITHOUT, BN_CLICKED),
    OnCommand<&CTolvaneDlg::OnFilterChanged>(IDC_FILTER, EN_CHANGE),
    OnCommand<&CTolvaneDlg::OnFilterChanged>(IDC_SHOW, CBN_SELCHANGE),
    OnMessage<&CTolvaneDlg::OnNarrow>(kNarrowMessage),
    OnItemMessage<&CTolvaneDlg::OnDrawItem, DRAWITEMSTRUCT>(WM_DRAWITEM),
    OnItemMessage<&CTolvaneDlg::OnMeasureItem, MEASUREITEMSTRUCT>(WM_MEASUREITEM),
    OnMessage<&CTolvaneDlg::OnDropFiles>(WM_DROPFILES),
    OnMessage<&CTolvaneDlg::OnCopyData>(WM_COPYDATA),
    OnMessage<&CTolvaneDlg::OnInstallQueued>(kInstallQueuedMessage),
    OnMessage<&CTolvaneDlg::OnShownOrEnabled>(WM_ENABLE),
    OnMessage<&CTolvaneDlg::OnShowWindow>(WM_SHOWWINDOW),
    OnMessage<&CTolvaneDlg::OnShown>(kShownMessage),
    OnMessage<&CTolvaneDlg::OnGetMinMaxInfo>(WM_GETMINMAXINFO),
    OnMessage<&CTolvaneDlg::OnSize>(WM_SIZE),
    OnMessage<&CTolvaneDlg::OnEnterSizeMove>(WM_ENTERSIZEMOVE),
    OnMessage<&CTolvaneDlg::OnExitSizeMove>(WM_EXITSIZEMOVE),
    OnMessage<&CTolvaneDlg::OnWindowPosChanged>(WM_WINDOWPOSCHANGED),
    OnMessage<&CTolvaneDlg::OnDestroy>(WM_DESTROY),
    OnMessage<&CTolvaneDlg::OnNcDestroy>(WM_NCDESTROY),
    OnCommand<&CTolvaneDlg::StopWork>(IDC_STOP_INSTALL, BN_CLICKED),
    OnMessage<&CTolvaneDlg::OnAskOnDialogThread>(kAskOnDialogThreadMessage),
    OnMessage<&CTolvaneDlg::OnWorkProgress>(kWorkProgressMessage),
    OnMessage<&CTolvaneDlg::OnWorkEnded>(kWorkEndedMessage),
    OnMessage<&CTolvaneDlg::OnFailure>(kFailureMessage),
    OnMessage<&CTolvaneDlg::OnClose>(WM_CLOSE),
    OnMessage<&CTolvaneDlg::OnSetCursor>(WM_SETCURSOR),
    OnMessage<&CTolvaneDlg::OnContextMenu>(WM_CONTEXTMENU),
    OnMessage<&CTolvaneDlg::OnProtonFoldersFound>(kProtonFoldersFoundMessage),
};

CTolvaneDlg::CTolvaneDlg(const KnownFolders& folders, CWnd* parent)
    : CDialog(IDD_TOLVANE_DIALOG, parent),
      m_hIcon(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))),
      m_folders(folders),
      m_game(GameFolderInUse::Default(folders)) {}

CTolvaneDlg::~CTolvaneDlg() = default;

DialogContext CTolvaneDlg::Context() {
  return {m_game, m_catalog, m_listFilter, m_modListSeam, m_modSupportSeam, *m_pWindowSeam};
}

void CTolvaneDlg::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, IDC_MOD_LIST, m_listMods);
  DDX_Control(exchange, IDC_MOD_SUPPORT, m_checkModSupport);
}

// The window takes its kept place before the fonts are made and the rows
// measured: both then fit the monitor and the width it opens with.
BOOL CTolvaneDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  MarkAsMainDialog(m_hWnd);
  win32::ShowFailuresIn(m_hWnd);
  m_layout.Capture(m_hWnd, kAnchors);
  m_apartment.emplace();
  m_workRunner.Attach(m_hWnd, m_pWindowSeam);
  m_workProgress.Attach(m_hWnd);
  m_controlLock.Attach(m_hWnd);
  m_searchPanel.Attach(m_hWnd);
  m_modSetsMenu.SetLeadingItems([this] { return ModSetsMenuCommands(); });
  if (m_pPlacementStore != nullptr) m_placement.Restore(m_hWnd, *m_pPlacementStore);
  UpdateDpiResources();
  m_modList.Attach(m_listMods.GetSafeHwnd());
  m_decorationsAccessibility.Attach(m_hWnd);
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  SetControlFonts();
  ShowFilter();
  m_gameFolderTip.Attach(m_hWnd, GetDlgItem(IDC_OPEN_GAME_FOLDER));
  ShowGameFolder();
  RecoverInterruptedWork(m_game, *m_pWindowSeam);  // before the list shows what a kill left
  m_history.emplace(m_game.Folder());
  RefreshModList();
  ReadModSupport(Context());
  DragAcceptFiles(m_hWnd, TRUE);
  // The shortcuts see a key before F5 is made the hot key's message.
  m_shortcuts.Attach(m_hWnd, m_queueWatch, [this](const MSG& keyDown) { return OnShortcut(keyDown); });
  m_refreshKey.Attach(m_hWnd, m_queueWatch);  // F5 where the hot key is refused
  StartProtonSearch();
  return TRUE;  // the focus goes to the first enabled tab stop
}

void CTolvaneDlg::UpdateDpiResources() {
  DpiResources made = MakeDpiResources(MonitorScale(m_hWnd));
  if (made.HasEveryFont() || !m_dpi.HasEveryFont()) m_dpi = std::move(made);
}

void CTolvaneDlg::SetControlFonts() const {
  const auto setFont = [this](int id, const win32::FontHandle& font) {
    ::SendMessageW(GetDlgItem(id), WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  };
  setFont(IDC_INSTALLED_LABEL, m_dpi.titleFont);
  setFont(IDC_SELECTED_LABEL, m_dpi.titleFont);
  setFont(IDC_MOD_SUPPORT, m_dpi.textFont);
  setFont(IDC_INSTALL_MOD, m_dpi.textFont);
  setFont(IDC_OPEN_GAME_FOLDER, m_dpi.textFont);
  setFont(IDC_GET_MODS, m_dpi.textFont);
  setFont(IDC_MOD_SETS, m_dpi.textFont);
  setFont(IDC_INSTALL_STATUS, m_dpi.textFont);
  setFont(IDC_STOP_INSTALL, m_dpi.textFont);
  for (int id : {IDC_MOD_SETS, IDC_FIND_BROKEN_MOD, IDC_SEARCH_TEXT, IDC_SEARCH_STILL_THERE, IDC_SEARCH_GONE,
                 IDC_SEARCH_SKIP, IDC_SEARCH_STOP, IDC_SEARCH_GIVE_BACK_WITHOUT}) {
    setFont(id, m_dpi.textFont);
  }
  for (int id : {IDC_FILTER_LABEL, IDC_FILTER, IDC_SHOW_LABEL, IDC_SHOW}) setFont(id, m_dpi.textFont);
}

// The file dialog shows on this thread; the install runs on its own. The
// list is repainted in every case.
void CTolvaneDlg::InstallNewMod() {
  if (m_workRunner.Running() || Searching()) return;
  const std::optional<std::wstring> archive = ChooseArchiveToInstall(m_game, *m_pWindowSeam);
  m_modListSeam.Invalidate(true);
  if (!archive) return;
  StartWork(kInstallWork, kStopInstallQuestion, [this, archive = *archive](WorkMonitor& monitor, MessageBoxOwner& questions) {
    return InstallPickedArchive(m_game, archive, questions, monitor);
  });
}
void CTolvaneDlg::OpenGameFolder() { tolvane::OpenGameFolder(Context()); }
void CTolvaneDlg::OpenModPortal() { tolvane::OpenModPortal(Context()); }
void CTolvaneDlg::SetModSupport() {
  if (!Searching()) tolvane::SetModSupport(Context());
}
void CTolvaneDlg::RefreshModList() {
  tolvane::RefreshModList(Context(), m_nCurSel);
  ShowNarrowing();
}

// Under "Active mods" or "Inactive mods" a switched mod leaves the list
// once it has moved.
void CTolvaneDlg::ToggleModState(int row) {
  const CatalogRow* before = m_catalog.Row(row);
  if (before == nullptr || Searching()) return;
  const ModEntry mod = before->mod;
  const std::wstring shown = before->ShownName();
  tolvane::ToggleModState(Context(), row);
  const std::optional<ModEntry> after = ReadModEntry(m_catalog, row);
  if (after && after->state != mod.state) {
    FolderSwitches switched;
    (after->state == kModActive ? switched.enable : switched.disable).push_back(mod.name);
    RecordStep(SwitchWords(after->state, shown), std::move(switched));
  }
  if (m_listFilter.filter.show != ModShow::kAll) {
    NarrowModList(Context(), m_nCurSel);
    ShowNarrowing();
  }
}

// The shown mods that would change, in the list's order, moved on the
// worker after one question; the list is off while mod support is.
void CTolvaneDlg::SwitchAllShown(ModState target) {
  if (m_controlLock.Locked() || Searching() || !m_listMods.IsWindowEnabled()) return;
  std::vector<ModEntry> mods = ModsToSwitch(ShownMods(m_catalog), target);
  if (mods.empty() || !PlayerSaysYes(*m_pWindowSeam, SwitchAllQuestion(target, mods.size()))) return;
  StartWork(
      kSwitchWork, kStopSwitchQuestion,
      [this, mods = std::move(mods)](WorkMonitor& monitor, MessageBoxOwner&) {
        return SwitchEachMod(m_game, mods, monitor);
      },
      [this, target](const WorkOutcome& outcome) {
        FolderSwitches switched;
        (target == kModActive ? switched.enable : switched.disable) = outcome.done;
        RecordStep(BulkSwitchWords(target, outcome.done.size()), std::move(switched));
      });
}

void CTolvaneDlg::RecordStep(std::wstring what, FolderSwitches switches) {
  if (m_history) m_history->Record({std::move(what), TimeStampNow(), std::move(switches)});
}

std::wstring CTolvaneDlg::UndoItemText() const {
  return m_history ? tolvane::UndoItemText(m_history->History()) : tolvane::UndoItemText(SwitchHistory());
}

// Only the folders whose state differs from the step's move back; a step
// whose moves all failed or were stopped stays, to be undone again.
void CTolvaneDlg::UndoLatestChange() {
  if (m_controlLock.Locked() || Searching() || !m_history) return;
  const std::optional<UndoPlan> plan = PlanUndo(m_history->History(), InstalledMods(ListInstalledMods(m_game)));
  if (!plan) return;
  if (plan->switches.Empty()) {
    m_history->RemoveLatest();
    return;
  }
  if (plan->NeedsConfirmation() &&
      !PlayerSaysYes(*m_pWindowSeam, {UndoConfirmation(*plan), L"Tolvane", YesNoQuestion::kStyle})) {
    return;
  }
  std::vector<ModEntry> mods = MovesOf(plan->switches);
  StartWork(
      kUndoWork, kStopSwitchQuestion,
      [this, mods = std::move(mods)](WorkMonitor& monitor, MessageBoxOwner&) {
        return SwitchEachMod(m_game, mods, monitor);
      },
      [this](const WorkOutcome& outcome) {
        if (!outcome.stopped && outcome.failed.empty()) m_history->RemoveLatest();
      });
}

// Its items that apply a set are greyed while the list is off, as the
// list's own switches are.
void CTolvaneDlg::ShowModSetsMenu() {
  if (m_controlLock.Locked()) return;
  m_modSetsMenu.Show(*this, GetDlgItem(IDC_MOD_SETS), *m_pWindowSeam, m_listMods.IsWindowEnabled());
}

void CTolvaneDlg::ApplyModSet(const std::wstring& setName, ModSetPlan plan) {
  FolderSwitches planned = plan.Switches();
  const std::wstring step = setName.empty() ? std::wstring(L"Apply the set from the clipboard") : ApplySetWords(setName);
  StartWork(
      kSwitchWork, kStopSwitchQuestion,
      [this, plan = std::move(plan)](WorkMonitor& monitor, MessageBoxOwner&) {
        return ApplyModSetPlan(m_game, plan, monitor);
      },
      [this, planned = std::move(planned), step](const WorkOutcome& outcome) {
        RecordStep(step, MovedOf(planned, outcome.done));
      });
}

// Above the sets: undo, and the guided search.
std::vector<ModSetsMenu::LeadingItem> CTolvaneDlg::ModSetsMenuCommands() {
  const bool canUndo = m_history && m_history->History().Latest() != nullptr && m_listMods.IsWindowEnabled();
  return {{win32::LiteralText(UndoItemText()), canUndo, [this] { UndoLatestChange(); }},
          {L"&Find a broken mod...", true, [this] { StartSearch(); }}};
}

void CTolvaneDlg::DeleteMod(int row) {
  if (Searching()) return;
  tolvane::DeleteMod(Context(), row, m_nCurSel);
  ShowNarrowing();
}
void CTolvaneDlg::OpenModReadme(int row) { tolvane::OpenModReadme(Context(), row); }
void CTolvaneDlg::OpenModFolder(int row) { tolvane::OpenModFolder(Context(), row); }

void CTolvaneDlg::OnMeasureItem(int controlId, MEASUREITEMSTRUCT* item) {
  if (controlId != IDC_MOD_LIST) return;
  m_modList.OnMeasureItem(*item);
  m_rowWidths.Measured(ListWidth());
}

void CTolvaneDlg::OnDrawItem(int controlId, DRAWITEMSTRUCT* item) {
  switch (controlId) {
    case IDC_MOD_LIST:
      m_modList.OnDrawItem(*item);
      break;
    case IDC_LOGO:
      DrawLogo(*item, m_dpi.logo.get());
      break;
    case IDC_SEPARATOR_TOP:
    case IDC_SEPARATOR_BOTTOM:
      DrawSeparator(*item, m_dpi.scale);
      break;
    default:
      break;
  }
}

MessageResult CTolvaneDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  return RouteMessage(*this, kMessageMap, message, wParam, lParam);
}

// F5 is a window hot key held only while the dialog is active.
MessageResult CTolvaneDlg::OnNcActivate(WPARAM wParam, LPARAM) {
  m_refreshKey.SetHotKeyHeld(SendMessage(WM_SETHOTKEY, wParam != 0 ? VK_F5 : 0) == 1 && wParam != 0);
  return std::nullopt;
}

MessageResult CTolvaneDlg::OnSysCommand(WPARAM wParam, LPARAM) {
  if (wParam == SC_HOTKEY && IsWindowEnabled() && !m_controlLock.Locked() && !Searching()) RefreshModList();
  return std::nullopt;
}

// A burst of DPI changes is folded into one rebuild by timer 1.
MessageResult CTolvaneDlg::OnDpiChanged(WPARAM, LPARAM) {
  SetTimer(m_hWnd, kDpiTimer, 1, nullptr);
  m_rowWidths.SetRebuildPending(true);
  return std::nullopt;
}

MessageResult CTolvaneDlg::OnTimer(WPARAM wParam, LPARAM) {
  if (wParam == kDpiTimer) OnDpiTimer();
  if (wParam == kSearchHoldTimer && !m_workRunner.Running()) m_searchPanel.OnHoldTimer();
  if (wParam == kProtonWaitTimer) OnProtonWaitTimer();
  return std::nullopt;
}

// The controls are placed again for the new dialog units (the system may
// have scaled them on its own) before the rows are measured at their width.
void CTolvaneDlg::OnDpiTimer() {
  KillTimer(m_hWnd, kDpiTimer);
  m_rowWidths.SetRebuildPending(false);
  UpdateDpiResources();
  SetControlFonts();
  m_layout.Apply(m_hWnd);
  InvalidateRect(GetDlgItem(IDC_LOGO), nullptr, TRUE);
  RefreshModList();
  m_listMods.Invalidate(true);
}

MessageResult CTolvaneDlg::OnPaint(WPARAM, LPARAM) {
  if (!IsIconic(m_hWnd)) return std::nullopt;
  PaintMinimized();
  return 0;
}

void CTolvaneDlg::PaintMinimized() {
  CPaintDC dc(m_hWnd);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
  const int cx = GetSystemMetrics(SM_CXICON);
  const int cy = GetSystemMetrics(SM_CYICON);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  const int x = (client.right - client.left - cx + 1) / 2;
  const int y = (client.bottom - client.top - cy + 1) / 2;
  DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

MessageResult CTolvaneDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }

// Never smaller than the template.
MessageResult CTolvaneDlg::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
  const std::optional<SIZE> minimum = m_layout.MinimumWindowSize(m_hWnd);
  if (!minimum) return std::nullopt;
  reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {minimum->cx, minimum->cy};
  return 0;
}

MessageResult CTolvaneDlg::OnSize(WPARAM wParam, LPARAM) {
  if (wParam == SIZE_MINIMIZED) return std::nullopt;
  m_layout.Apply(m_hWnd);
  if (m_rowWidths.Resized(ListWidth())) MeasureRowsAgain();
  return std::nullopt;
}

MessageResult CTolvaneDlg::OnEnterSizeMove(WPARAM, LPARAM) {
  m_rowWidths.EnterSizeMove();
  return std::nullopt;
}

MessageResult CTolvaneDlg::OnExitSizeMove(WPARAM, LPARAM) {
  if (m_rowWidths.ExitSizeMove(ListWidth())) MeasureRowsAgain();
  return std::nullopt;
}

MessageResult CTolvaneDlg::OnWindowPosChanged(WPARAM, LPARAM) {
  m_placement.Follow(m_hWnd);
  return std::nullopt;  // the default processing sends WM_SIZE and WM_MOVE
}

MessageResult CTolvaneDlg::OnDestroy(WPARAM, LPARAM) {
  if (m_pPlacementStore != nullptr) m_placement.Save(*m_pPlacementStore);
  win32::ShowFailuresIn(nullptr);
  return std::nullopt;
}

MessageResult CTolvaneDlg::OnNcDestroy(WPARAM, LPARAM) {
  RemoveMainDialogMark(m_hWnd);
  return std::nullopt;
}

int CTolvaneDlg::ListWidth() const {
  RECT list{};
  GetWindowRect(m_listMods.GetSafeHwnd(), &list);
  return list.right - list.left;
}

void CTolvaneDlg::MeasureRowsAgain() {
  m_modList.MeasureRowsAgain();
  m_rowWidths.Measured(ListWidth());
}

// Archives that reach the dialog other than through its button: dropped on
// it, named on the command line, or handed over by a second start. Each
// batch installs as one drop, after any work in progress.

void CTolvaneDlg::QueueArchives(std::vector<std::wstring> archives) {
  m_queuedArchives.push_back(std::move(archives));
  if (m_hWnd != nullptr) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
}

// A modal dialog shows once its message loop first runs idle: archives named
// at start, and failures, wait for that. The dialog is disabled while any
// of its boxes is open; the boxes pass on the messages that arrive
// meanwhile.
bool CTolvaneDlg::IsIdle() const {
  return IsWindowVisible(m_hWnd) && IsWindowEnabled() && !m_workRunner.Running();
}

// Drops and hand-overs wait for a search's end, and those named at start for
// the Proton folder's offer.
bool CTolvaneDlg::CanInstallNow() const { return IsIdle() && !Searching() && !AwaitingProtonOffer(); }

MessageResult CTolvaneDlg::OnDropFiles(WPARAM wParam, LPARAM) {
  const win32::DropHandle drop(reinterpret_cast<HDROP>(wParam));
  QueueArchives(DroppedPaths(drop.get()));
  return 0;
}

// What a second start hands over waits for any work in progress; one meant
// for another game folder is refused, never installed into this one.
MessageResult CTolvaneDlg::OnCopyData(WPARAM, LPARAM lParam) {
  const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  std::optional<Handover> handover;
  if (block != nullptr) handover = ReadHandoverBlock(*block);
  if (!handover) return kHandoverNotOurs;
  if (handover->gameFolder && !IsFolderInUse(m_game, *handover->gameFolder)) return kHandoverForAnotherGameFolder;
  if (!handover->archives.empty()) QueueArchives(std::move(handover->archives));
  return kHandoverTaken;
}

MessageResult CTolvaneDlg::OnInstallQueued(WPARAM, LPARAM) {
  if (m_queuedArchives.empty() || !CanInstallNow()) return 0;
  std::vector<std::wstring> archives = std::move(m_queuedArchives.front());
  m_queuedArchives.pop_front();
  StartWork(kInstallWork, kStopInstallQuestion,
            [this, archives = std::move(archives)](WorkMonitor& monitor, MessageBoxOwner& questions) {
    return InstallDroppedArchives(m_game, archives, questions, monitor);
  });
  return 0;
}

// Shown, or enabled again after a box: what waited may go.
MessageResult CTolvaneDlg::OnShownOrEnabled(WPARAM wParam, LPARAM) {
  if (wParam == FALSE) return std::nullopt;
  if (!m_queuedArchives.empty()) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
  if (win32::HasReportedFailures()) PostMessageW(m_hWnd, kFailureMessage, 0, 0);
  if (m_protonOfferDue) PostMessageW(m_hWnd, kProtonFoldersFoundMessage, 0, 0);
  return std::nullopt;
}

MessageResult CTolvaneDlg::OnShowWindow(WPARAM wParam, LPARAM lParam) {
  if (wParam != FALSE) PostMessageW(m_hWnd, kShownMessage, 0, 0);
  return OnShownOrEnabled(wParam, lParam);
}

// A search the last run left goes on once the window shows.
MessageResult CTolvaneDlg::OnShown(WPARAM, LPARAM) {
  m_placement.Shown(m_hWnd);
  if (!m_searchResumed) {
    m_searchResumed = true;
    TellGameFolderNotice();
    ResumeSearch();
  }
  return 0;
}

// A question of the work on its thread.
MessageResult CTolvaneDlg::OnAskOnDialogThread(WPARAM, LPARAM lParam) {
  m_workRunner.OnAskMessage(lParam);
  return 0;
}

// Nothing is shown before the work's first item begins.
void CTolvaneDlg::StartWork(std::wstring what, std::wstring stopQuestion, WorkRunner::Work work, WorkEnd onEnd) {
  if (!m_workRunner.Start(std::move(what), std::move(work))) return;
  m_stopQuestion = std::move(stopQuestion);
  m_workEnd = std::move(onEnd);
  m_controlLock.Lock();
  MainDialogWindow::ShowCursorFor(m_controlLock);
}

MessageResult CTolvaneDlg::OnWorkProgress(WPARAM, LPARAM) {
  if (!m_workRunner.Running()) return 0;
  const bool shown = IsWindowVisible(GetDlgItem(IDC_STOP_INSTALL)) != FALSE;
  m_workProgress.Update(m_workRunner.Current());
  if (!shown) {
    m_workProgress.Show();
    m_workProgress.Update(m_workRunner.Current());
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDC_STOP_INSTALL)), TRUE);
  }
  return 0;
}

// The work's thread has returned: the list shows what it did, its one
// message tells the rest, and the dialog is whole again; what was dropped
// meanwhile goes next, unless the player is closing it. Work that failed
// still ends with a rebuild, so that the mods it placed are listed.
MessageResult CTolvaneDlg::OnWorkEnded(WPARAM, LPARAM) {
  const std::optional<WorkOutcome> outcome = m_workRunner.Finish();
  m_workProgress.Hide();
  if (outcome && outcome->activateChoice) m_nActivateChoice = *outcome->activateChoice;
  const WorkEnd onEnd = std::exchange(m_workEnd, {});
  if (outcome && onEnd) onEnd(*outcome);
  FinishWork(Context(), m_nCurSel, outcome.value_or(WorkOutcome{}));
  ShowFilter();
  ShowNarrowing();
  m_controlLock.Unlock();
  KeepModSupportForTheSearch();
  MainDialogWindow::ShowCursorFor(m_controlLock);
  if (m_closeAfterWork) {
    EndDialog(IDCANCEL);
    return 0;
  }
  if (!m_queuedArchives.empty()) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
  if (win32::HasReportedFailures()) PostMessageW(m_hWnd, kFailureMessage, 0, 0);
  if (m_protonOfferDue) PostMessageW(m_hWnd, kProtonFoldersFoundMessage, 0, 0);
  return 0;
}

void CTolvaneDlg::StopWork() {
  m_workRunner.RequestStop();
  ::EnableWindow(GetDlgItem(IDC_STOP_INSTALL), FALSE);
}

// Closing stays with the caption's button, Alt+F4 and Escape: an Enter
// meant for a row or a button must never end the program.
void CTolvaneDlg::OnOK() {}

// An accidental Escape must not end a search.
void CTolvaneDlg::OnCancel() {
  if (m_workRunner.Running()) {
    StopWork();
  } else if (!Searching()) {
    CDialog::OnCancel();
  }
}

// The caption's close button, Alt+F4 and the system menu's Close.
// A search goes on at the next start, so it does not keep the window open.
MessageResult CTolvaneDlg::OnClose(WPARAM, LPARAM) {
  if (m_workRunner.Running()) {
    AskToStopWorkAndClose();
  } else if (Searching()) {
    EndDialog(IDCANCEL);
  } else {
    return std::nullopt;
  }
  return 0;
}

// The dialog closes once the work's thread has ended: never while it may
// still move a folder.
void CTolvaneDlg::AskToStopWorkAndClose() {
  const int answer = m_pWindowSeam->ShowMessage(m_stopQuestion, L"Tolvane", DialogWindow::kYesNoQuestion);
  if (answer != DialogWindow::kAnswerYes) return;
  m_closeAfterWork = true;
  if (m_workRunner.Running()) {
    StopWork();
  } else {
    EndDialog(IDCANCEL);
  }
}

// A failure was told to the boundary: what it may have left stuck is put
// right, and the player hears of it once no work runs and no box is open.
// One message at a time: what fails while it shows is in the log.
MessageResult CTolvaneDlg::OnFailure(WPARAM, LPARAM) {
  RestoreAfterFailure();
  if (m_showingFailure || !IsIdle()) return 0;
  const std::vector<win32::Failure> failures = win32::TakeReportedFailures();
  if (failures.empty()) return 0;
  m_showingFailure = true;
  try {
    m_pWindowSeam->ShowMessage(win32::FailureMessageText(failures.front()), L"Tolvane", DialogWindow::kOkError);
  } catch (...) {
    // Reported, it would come back here: the log is all that is left.
    win32::LogFailure(L"the failure message", std::current_exception());
  }
  win32::TakeReportedFailures();
  m_showingFailure = false;
  return 0;
}

void CTolvaneDlg::RestoreAfterFailure() {
  m_modListSeam.SetRedraw(true);
  m_modListSeam.Invalidate(true);
  if (m_workRunner.Running()) return;
  m_workProgress.Hide();
  m_controlLock.Unlock();
  MainDialogWindow::ShowCursorFor(m_controlLock);
}

// While work runs the dialog answers, and says that it is busy.
MessageResult CTolvaneDlg::OnSetCursor(WPARAM wParam, LPARAM lParam) {
  const bool overStop = reinterpret_cast<HWND>(wParam) == GetDlgItem(IDC_STOP_INSTALL);
  if (!m_controlLock.Locked() || LOWORD(lParam) != HTCLIENT || overStop) return std::nullopt;
  SetCursor(LoadCursorW(nullptr, MainDialogWindow::BusyCursor()));
  return TRUE;
}

}  // namespace tolvane
