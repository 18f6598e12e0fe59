#pragma once

// The main dialog (template 102): the mod list, the install and folder
// buttons, the game's mod-support switch, the logo and the separator.

#include <windows.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/broken_mod_search.h"
#include "library/game_folder_choice.h"
#include "library/history_keeper.h"
#include "library/mod_catalog.h"
#include "library/mod_narrowing.h"
#include "library/platform/known_folders.h"
#include "library/platform/linux_host.h"
#include "library/platform/settings_store.h"
#include "library/proton_game_folders.h"
#include "library/window_seams.h"
#include "ui/dialog/decoration_accessibility.h"
#include "ui/win32/anchored_layout.h"
#include "ui/dialog/dialog_seams.h"
#include "ui/dialog/dialog_shortcuts.h"
#include "ui/dialog/mod_sets_menu.h"
#include "ui/dialog/proton_folder_finder.h"
#include "ui/dialog/search_panel.h"
#include "ui/drawing/dpi_resources.h"
#include "ui/framework/controls.h"
#include "ui/framework/dialog.h"
#include "ui/mod_list/mod_list_view.h"
#include "ui/dialog/refresh_key.h"
#include "ui/dialog/row_measure_watch.h"
#include "ui/framework/window_placement.h"
#include "ui/win32/control_tooltip.h"
#include "ui/win32/thread_setup.h"
#include "ui/work/control_lock.h"
#include "ui/work/progress_view.h"
#include "ui/work/work_runner.h"

namespace tolvane {

class CTolvaneDlg : public CDialog, public ModRowActions {
 public:
  explicit CTolvaneDlg(const KnownFolders& folders, CWnd* parent = nullptr);
  ~CTolvaneDlg() override;

  // Questions, shell openings and the file dialog go through `window`
  // instead of the real ones (tests answer them there).
  void UseDialogWindow(DialogWindow& window) { m_pWindowSeam = &window; }

  // The window opens where `store` last saw it and is saved there when it
  // closes. Without a store it opens at its template's size, centred, and
  // keeps nothing (as in tests).
  void UsePlacementStore(WindowPlacementStore& store) { m_pPlacementStore = &store; }

  // The game folder of this start (the default one without a call), and
  // what to say about it once the window shows.
  void UseGameFolder(const GameFolderChoice& choice);
  // Where the chosen folder and the Proton folders offered are kept, and
  // what the program knows of the Linux system under Wine (tests give
  // others; both must outlive the dialog).
  void UseSettingsStore(SettingsStore& store) { m_pSettings = &store; }
  void UseLinuxHost(const LinuxHost& host) { m_pLinuxHost = &host; }
  const GameFolderInUse& Game() const { return m_game; }
  // The Proton game folders found under Wine, once the search has ended.
  const std::optional<std::vector<ProtonGameFolder>>& ProtonFolders() const { return m_protonFolders; }
  const win32::ControlTooltip& GameFolderTooltip() const { return m_gameFolderTip; }

  BOOL OnInitDialog() override;
  // Enter never ends the dialog (the list takes it to open a readme);
  // Escape stops work that runs, and ends the dialog otherwise.
  void OnOK() override;
  void OnCancel() override;

  // Archives to install as one drop once the dialog is shown and filled,
  // after any work in progress (dropped, named at start, or handed over).
  void QueueArchives(std::vector<std::wstring> archives);
  // Whether work runs on its thread or archives wait for their turn.
  bool InstallPending() const { return m_workRunner.Running() || !m_queuedArchives.empty(); }
  // The long work, as tests follow it.
  const WorkRunner& Work() const { return m_workRunner; }

  // Button commands.
  void InstallNewMod();
  void StopWork();
  void OpenGameFolder();
  // The menu of "Open Orlath folder": at `at` in screen coordinates, or
  // below the button for the keyboard.
  void ShowGameFolderMenu(std::optional<POINT> at);
  void OpenModPortal();
  void ShowModSetsMenu();
  void SetModSupport();
  void RefreshModList();

  // Row operations of the mod list.
  void ToggleModState(int row) override;
  void DeleteMod(int row) override;
  void OpenModReadme(int row) override;
  void OpenModFolder(int row) override;
  void SwitchAllShown(ModState target) override;
  // Undoes the latest change of which mods are on (Ctrl+Z): a question
  // first when it moves more than one mod.
  void UndoLatestChange();
  // "Undo <what>", or "Undo" when there is nothing to undo.
  std::wstring UndoItemText() const;

  // The guided search for a broken mod among the active mods shown: its
  // button, its panel's answers and the two ways of giving the mods back.
  void StartSearch();
  void AnswerStillThere();
  void AnswerGone();
  void SkipTest();
  void StopSearch();
  void GiveModsBackWithoutCulprits();
  // While a search runs the list is read-only for it: no switch, deletion,
  // install, set, undo, F5 or mod-support switch.
  bool Searching() const { return m_search.has_value(); }
  const SearchPanel& Panel() const { return m_searchPanel; }

  // Remakes the scale, fonts and logo for the dialog's monitor. The new set
  // replaces the old one whole, and only when it has every font or the old
  // one lacks some: a remake that fails keeps the dialog drawing as before.
  void UpdateDpiResources();

  void OnDrawItem(int controlId, DRAWITEMSTRUCT* item);
  void OnMeasureItem(int controlId, MEASUREITEMSTRUCT* item);

  const DpiResources& Dpi() const { return m_dpi; }
  const ModListView& ModList() const { return m_modList; }

  HICON m_hIcon;
  // The current row of the mod list, shared with the list view by
  // reference, and the one before the latest press.
  int m_nCurSel = -1;
  int m_nPrevSel = -1;
  int m_nActivateChoice = -1;
  RefreshKey m_refreshKey;  // F5 where the window hot key is refused
  DialogShortcuts m_shortcuts;  // Ctrl+F, and the filter's own keys
  // One hook for the two above; it goes before they do.
  win32::QueueWatch m_queueWatch;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  MessageResult OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  static const MessageMapEntry<CTolvaneDlg> kMessageMap[];

  // The dialog thread's apartment, from the dialog's start; first, so that
  // it ends after everything that uses it.
  std::optional<win32::ComApartment> m_apartment;

  MessageResult OnNcActivate(WPARAM wParam, LPARAM lParam);
  MessageResult OnSysCommand(WPARAM wParam, LPARAM lParam);
  MessageResult OnDpiChanged(WPARAM wParam, LPARAM lParam);
  MessageResult OnTimer(WPARAM wParam, LPARAM lParam);
  MessageResult OnPaint(WPARAM wParam, LPARAM lParam);
  MessageResult OnQueryDragIcon(WPARAM wParam, LPARAM lParam);
  MessageResult OnDropFiles(WPARAM wParam, LPARAM lParam);
  MessageResult OnCopyData(WPARAM wParam, LPARAM lParam);
  MessageResult OnInstallQueued(WPARAM wParam, LPARAM lParam);
  MessageResult OnShownOrEnabled(WPARAM wParam, LPARAM lParam);
  MessageResult OnShowWindow(WPARAM wParam, LPARAM lParam);
  MessageResult OnShown(WPARAM wParam, LPARAM lParam);
  MessageResult OnGetMinMaxInfo(WPARAM wParam, LPARAM lParam);
  MessageResult OnSize(WPARAM wParam, LPARAM lParam);
  MessageResult OnEnterSizeMove(WPARAM wParam, LPARAM lParam);
  MessageResult OnExitSizeMove(WPARAM wParam, LPARAM lParam);
  MessageResult OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
  MessageResult OnDestroy(WPARAM wParam, LPARAM lParam);
  MessageResult OnAskOnDialogThread(WPARAM wParam, LPARAM lParam);
  MessageResult OnWorkProgress(WPARAM wParam, LPARAM lParam);
  MessageResult OnWorkEnded(WPARAM wParam, LPARAM lParam);
  MessageResult OnFailure(WPARAM wParam, LPARAM lParam);
  MessageResult OnNarrow(WPARAM wParam, LPARAM lParam);
  MessageResult OnNcDestroy(WPARAM wParam, LPARAM lParam);
  MessageResult OnClose(WPARAM wParam, LPARAM lParam);
  MessageResult OnSetCursor(WPARAM wParam, LPARAM lParam);
  MessageResult OnContextMenu(WPARAM wParam, LPARAM lParam);
  MessageResult OnProtonFoldersFound(WPARAM wParam, LPARAM lParam);

  // The game folder: shown in the caption and the button's tooltip; every
  // part of the dialog moved to another one; the Proton folder offered at
  // start once the search has found it and the dialog is idle.
  void ShowGameFolder();
  void SwitchGameFolder(GameFolderInUse game);
  bool CanChangeGameFolder() const;
  void OfferProtonFolderWhenIdle();
  void StartProtonSearch();
  void OnProtonWaitTimer();
  void TellGameFolderNotice();
  // Archives named at start wait for the offer, which may change where
  // they go: at most until the search's time is up.
  bool AwaitingProtonOffer() const;

  void OnDpiTimer();
  // The filter's edit or drop-down changed: the list is narrowed once the
  // messages already queued are handled, so that a keystroke that comes
  // meanwhile replaces the one before.
  void OnFilterChanged();
  // The filter row as the filter stands, and the label and the list's
  // accessible name as the list shows it.
  void ShowFilter();
  void ShowNarrowing();
  ModFilter FilterShown() const;
  bool OnShortcut(const MSG& keyDown);
  void FocusFilter();
  void SetControlFonts() const;
  void PaintMinimized();
  int ListWidth() const;
  void MeasureRowsAgain();
  DialogContext Context();
  // Runs `work` on its own thread, with the controls off and the cursor
  // busy until its end; `what` names it in a failure message, and
  // `stopQuestion` asks whether to stop it when the player closes the
  // window meanwhile.
  // `onEnd` runs on this thread with the work's outcome, before the list is
  // rebuilt (work that failed has none).
  using WorkEnd = std::function<void(const WorkOutcome& outcome)>;
  void StartWork(std::wstring what, std::wstring stopQuestion, WorkRunner::Work work, WorkEnd onEnd = {});
  // A change of which mods are on, as one undo step.
  void RecordStep(std::wstring what, FolderSwitches switches);
  void AnswerTest(SearchAnswer answer);
  void SaveSearch();
  void ShowSearch();
  void KeepModSupportForTheSearch();
  void SetUpTest(FolderSwitches moves, std::wstring step);
  void GiveModsBack(bool culpritsOff);
  void EndSearch();
  void ResumeSearch();
  // The set's moves on the runner, as a bulk switch makes them, as one undo
  // step named after the set (empty: the clipboard's).
  void ApplyModSet(const std::wstring& setName, ModSetPlan plan);
  std::vector<ModSetsMenu::LeadingItem> ModSetsMenuCommands();
  void AskToStopWorkAndClose();
  // No work runs, and no box of the dialog is open.
  bool IsIdle() const;
  bool CanInstallNow() const;
  // What a failure may have left stuck: the list's painting, the controls
  // and the cursor once no work runs.
  void RestoreAfterFailure();

  const KnownFolders& m_folders;
  GameFolderInUse m_game;  // every path of the dialog starts from it
  GameFolderSource m_gameSource = GameFolderSource::kDefault;
  std::wstring m_gameFolderNotice;  // said once the window shows
  SystemSettingsStore m_systemSettings;
  SettingsStore* m_pSettings = &m_systemSettings;
  SystemLinuxHost m_systemLinuxHost;
  const LinuxHost* m_pLinuxHost = &m_systemLinuxHost;
  std::optional<std::vector<ProtonGameFolder>> m_protonFolders;
  bool m_protonOfferDue = false;
  bool m_protonWaitOver = false;
  win32::ControlTooltip m_gameFolderTip;
  DpiResources m_dpi;
  CListBox m_listMods;
  CButton m_checkModSupport;
  ModCatalog m_catalog;
  ModListFilter m_listFilter;
  bool m_narrowPosted = false;
  ModListView m_modList{{m_nCurSel, m_nPrevSel}, *this, m_dpi, m_catalog, m_listFilter, m_game};
  DialogDecorationsAccessibility m_decorationsAccessibility;
  ListBoxModList m_modListSeam{m_listMods, m_modList};
  ButtonCheckBox m_modSupportSeam{m_checkModSupport};
  ControlLock m_controlLock;
  MainDialogWindow m_windowSeam{*this, m_controlLock};
  DialogWindow* m_pWindowSeam = &m_windowSeam;
  ProgressView m_workProgress;
  ModSetsMenu m_modSetsMenu{m_game, m_catalog,
                            [this](const std::wstring& name, ModSetPlan plan) { ApplyModSet(name, std::move(plan)); }};
  bool m_closeAfterWork = false;
  std::wstring m_stopQuestion;
  WorkEnd m_workEnd;
  std::optional<HistoryKeeper> m_history;  // from the dialog's start
  std::optional<BrokenModSearch> m_search;
  SearchPanel m_searchPanel;
  bool m_searchResumed = false;
  bool m_showingFailure = false;
  std::deque<std::vector<std::wstring>> m_queuedArchives;
  AnchoredLayout m_layout;
  RowMeasureWatch m_rowWidths;
  WindowPlacementKeeper m_placement;
  WindowPlacementStore* m_pPlacementStore = nullptr;
  ProtonFolderFinder m_protonFinder;  // its thread ends before the host goes
  WorkRunner m_workRunner;  // last: its thread ends before the rest goes
};

}  // namespace tolvane
