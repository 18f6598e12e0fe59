// The main dialog's guided search for a broken mod: each test set up on the
// runner, the player's answers fed to the library's search, its state kept
// in the game folder at each answer, and the mods given back at the end.

#include "ui/dialog/tolvane_dlg.h"

#include <algorithm>

#include "library/bulk_switch.h"
#include "library/debug_lines.h"
#include "library/game_folder.h"
#include "library/mod_set_apply.h"
#include "library/mod_set_store.h"
#include "library/search_setup.h"
#include "library/search_state_file.h"
#include "library/search_texts.h"
#include "library/unicode.h"
#include "library/yes_no_question.h"
#include "res/resource.h"
#include "ui/win32/private_messages.h"

namespace tolvane {
namespace {

constexpr wchar_t kSearchCaption[] = L"Find a broken mod";
constexpr wchar_t kSearchWork[] = L"the search for a broken mod";
constexpr wchar_t kBeforeTheSearch[] = L"Before the search";
constexpr wchar_t kStopSearchQuestion[] =
    L"A test of the search is being set up. Stop it and close Tolvane?\n\nThe search goes on at the next start.";

}  // namespace

// The suspects are the active mods shown: a filter narrows the search.
void CTolvaneDlg::StartSearch() {
  if (m_controlLock.Locked() || m_search) return;
  std::vector<Suspect> suspects;
  for (int row = 0; row < m_catalog.Count(); ++row) {
    const CatalogRow& shown = *m_catalog.Row(row);
    if (shown.mod.state == kModActive) suspects.push_back({shown.mod.name, shown.ShownName()});
  }
  if (const std::optional<std::wstring> refusal = SearchRefusal(suspects)) {
    m_pWindowSeam->ShowMessage(*refusal, kSearchCaption, DialogWindow::kOkInformation);
    return;
  }
  if (!PlayerSaysYes(*m_pWindowSeam, {SearchConfirmation(suspects.size()), kSearchCaption, YesNoQuestion::kStyle}))
    return;
  const ModSetChange saved = SaveModSet(m_game, kBeforeTheSearch, ActiveModNames(m_catalog));
  if (!saved.done) {
    m_pWindowSeam->ShowMessage(saved.problem, std::wstring(kModSetsCaption), DialogWindow::kOkError);
    return;
  }
  m_search = BrokenModSearch::Start(std::move(suspects));
  SaveSearch();
  ShowSearch();
  SetUpTest(SwitchesFromPreviousTest(*m_search), std::wstring(kSearchStartWords));
}

void CTolvaneDlg::SaveSearch() {
  const std::optional<std::wstring> game = m_game.Folder();
  if (!game || !m_search) return;
  const FileChange written = WriteSearchState(*game, *m_search);
  if (!written.done) WriteDebugLine(L"Find a broken mod: the search's state was not written: " + written.problem);
}

// The panel stands in the right column; the list is read-only meanwhile.
void CTolvaneDlg::ShowSearch() {
  m_searchPanel.Show(*m_search);
  KeepModSupportForTheSearch();
}

void CTolvaneDlg::KeepModSupportForTheSearch() {
  if (m_search) ::EnableWindow(GetDlgItem(IDC_MOD_SUPPORT), FALSE);
}

// `step`: the words of the undo step the moves make, when they make one.
void CTolvaneDlg::SetUpTest(FolderSwitches moves, std::wstring step) {
  m_searchPanel.HoldAnswers();
  std::vector<ModEntry> mods = MovesOf(moves);
  StartWork(
      kSearchWork, kStopSearchQuestion,
      [this, mods = std::move(mods)](WorkMonitor& monitor, MessageBoxOwner&) {
        return SwitchEachMod(m_game, mods, monitor);
      },
      [this, moves = std::move(moves), step = std::move(step)](const WorkOutcome& outcome) {
        if (!step.empty()) RecordStep(step, MovedOf(moves, outcome.done));
        if (m_search) m_searchPanel.Show(*m_search);
        m_searchPanel.HoldAnswers();
      });
}

void CTolvaneDlg::AnswerStillThere() { AnswerTest(SearchAnswer::kStillThere); }
void CTolvaneDlg::AnswerGone() { AnswerTest(SearchAnswer::kGone); }
void CTolvaneDlg::SkipTest() { AnswerTest(SearchAnswer::kCantTell); }

// The state is kept at each answer, so that a search survives the
// program's end. At its end the result goes to the log too.
void CTolvaneDlg::AnswerTest(SearchAnswer answer) {
  if (!m_search || !m_search->Running() || m_controlLock.Locked()) return;
  m_search->Answer(answer);
  SaveSearch();
  if (m_search->Running()) {
    SetUpTest(SwitchesFromPreviousTest(*m_search), {});
    return;
  }
  WriteDebugLine(L"Find a broken mod: " + SearchPanelText(*m_search));
  m_searchPanel.Show(*m_search);
}

void CTolvaneDlg::StopSearch() { GiveModsBack(false); }
void CTolvaneDlg::GiveModsBackWithoutCulprits() { GiveModsBack(true); }

// The mods as they were before the search, less the culprits when the
// player asks: only the folders whose state differs move, as one undo step.
void CTolvaneDlg::GiveModsBack(bool culpritsOff) {
  if (m_controlLock.Locked()) return;
  ParsedModSet before = ReadModSet(m_game, kBeforeTheSearch);
  if (before.refusal) {
    m_pWindowSeam->ShowMessage(L"The mods as they were before the search cannot be read: " + *before.refusal,
                               kSearchCaption, DialogWindow::kOkError);
    EndSearch();
    return;
  }
  if (culpritsOff && m_search) {
    const std::vector<std::wstring> culprits = CulpritFolders(*m_search);
    before.mods.erase(std::remove_if(before.mods.begin(), before.mods.end(),
                                     [&](const std::wstring& name) {
                                       return std::any_of(culprits.begin(), culprits.end(), [&](const std::wstring& c) {
                                         return EqualIgnoringCase(c, name);
                                       });
                                     }),
                      before.mods.end());
  }
  const ModSetPlan plan = PlanModSetOnDisk(m_game, before);
  StartWork(
      kSearchWork, kStopSearchQuestion,
      [this, plan](WorkMonitor& monitor, MessageBoxOwner&) { return ApplyModSetPlan(m_game, plan, monitor); },
      [this, switches = plan.Switches()](const WorkOutcome& outcome) {
        RecordStep(std::wstring(kSearchGiveBackWords), MovedOf(switches, outcome.done));
        if (!outcome.stopped) EndSearch();
      });
}

void CTolvaneDlg::EndSearch() {
  if (const std::optional<std::wstring> game = m_game.Folder()) RemoveSearchState(*game);
  m_search.reset();
  m_searchPanel.Hide();
  ::EnableWindow(GetDlgItem(IDC_MOD_SUPPORT), TRUE);
  if (!m_queuedArchives.empty()) PostMessageW(m_hWnd, kInstallQueuedMessage, 0, 0);
}

// A search that the program's end interrupted goes on at the same test;
// where the mods on disk are no longer as that test set them up, the player
// chooses between setting it up again and giving the mods back.
void CTolvaneDlg::ResumeSearch() {
  const std::optional<std::wstring> game = m_game.Folder();
  if (!game) return;
  SearchStateRead read = ReadSearchState(*game);
  if (read.state == SearchStateRead::State::kNone) return;
  if (read.state == SearchStateRead::State::kDamaged) {
    const bool giveBack = PlayerSaysYes(
        *m_pWindowSeam, {L"The search for a broken mod cannot go on: its saved state is damaged.\n\nGive your mods "
                         L"back as they were before the search?",
                         kSearchCaption, YesNoQuestion::kStyle});
    RemoveSearchState(*game);
    if (giveBack) GiveModsBack(false);
    return;
  }
  m_search = std::move(read.search);
  ShowSearch();
  if (!m_search->Running()) return;
  const InstalledMods installed(ListInstalledMods(m_game));
  const std::vector<SetUpDifference> differences = DifferencesFromTest(*m_search, installed);
  if (differences.empty()) {
    m_searchPanel.HoldAnswers();
    return;
  }
  const bool again = PlayerSaysYes(
      *m_pWindowSeam, {DifferencesText(*m_search, differences) +
                           L"\n\nYes sets this test up again; No stops the search and gives your mods back.",
                       kSearchCaption, DialogWindow::kYesNoQuestion});
  if (again) {
    SetUpTest(SwitchesToSetUp(*m_search, installed), {});
  } else {
    GiveModsBack(false);
  }
}

}  // namespace tolvane
