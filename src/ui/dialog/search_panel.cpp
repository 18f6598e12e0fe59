/*
 * Swaps the dialog's right-hand buttons for the search controls and back by showing and hiding
 * dialog items. Show shows the answers only while the search runs, and the give-back-without
 * button only once it has ended with culprits found. Hide and ShowButtons(false) hide every search
 * control. HoldAnswers greys the answers and starts kSearchHoldTimer; the dialog's OnHoldTimer
 * call enables them again.
 */
#include "ui/dialog/search_panel.h"

#include <initializer_list>

#include "library/search_setup.h"
#include "library/search_texts.h"
#include "res/resource.h"
#include "ui/win32/literal_text.h"

namespace tolvane {
namespace {

// The hold's length. OnHoldTimer kills the timer on its first tick, so the answers are held for
// about one period, then freed.
constexpr UINT kHoldMs = 1000;

constexpr int kAnswers[] = {IDC_SEARCH_STILL_THERE, IDC_SEARCH_GONE, IDC_SEARCH_SKIP};
constexpr int kUsualButtons[] = {IDC_INSTALL_MOD, IDC_GET_MODS, IDC_OPEN_GAME_FOLDER, IDC_MOD_SETS,
                                 IDC_FIND_BROKEN_MOD};

void Show(HWND dialog, int id, bool shown) { ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE); }

}  // namespace

// The text is in place before the panel shows.
void SearchPanel::Show(const BrokenModSearch& search) {
  SetText(SearchPanelText(search));
  shown_ = true;
  ShowButtons(true);
  const bool running = search.Running();
  for (int id : kAnswers) tolvane::Show(dialog_, id, running);
  const bool found = search.End() == SearchEnd::kFound;
  tolvane::Show(dialog_, IDC_SEARCH_GIVE_BACK_WITHOUT, found);
  if (found) {
    // Culprits are indexes into Suspects(). Exactly one culprit puts its literal name on the
    // button; any other count says "them".
    const std::vector<std::size_t> culprits = search.Culprits();
    const std::wstring names =
        culprits.size() == 1 ? win32::LiteralText(search.Suspects()[culprits.front()].name) : L"them";
    SetDlgItemTextW(dialog_, IDC_SEARCH_GIVE_BACK_WITHOUT, (L"Give my mods back, with " + names + L" off").c_str());
  }
  SetDlgItemTextW(dialog_, IDC_SEARCH_STOP,
                  running ? L"S&top and give my mods back" : L"Give my mods back as they were");
}

void SearchPanel::Hide() {
  shown_ = false;
  KillTimer(dialog_, kSearchHoldTimer);
  ShowButtons(false);
}

void SearchPanel::HoldAnswers() {
  for (int id : kAnswers) EnableWindow(GetDlgItem(dialog_, id), FALSE);
  SetTimer(dialog_, kSearchHoldTimer, kHoldMs, nullptr);
}

void SearchPanel::OnHoldTimer() {
  KillTimer(dialog_, kSearchHoldTimer);
  for (int id : kAnswers) EnableWindow(GetDlgItem(dialog_, id), TRUE);
}

void SearchPanel::ShowButtons(bool search) const {
  for (int id : kUsualButtons) tolvane::Show(dialog_, id, !search);
  for (int id : {IDC_SEARCH_TEXT, IDC_SEARCH_STOP}) tolvane::Show(dialog_, id, search);
  // On hiding only: when showing, Show itself decides which answers and whether the give-back
  // button appear.
  if (!search) {
    for (int id : kAnswers) tolvane::Show(dialog_, id, false);
    tolvane::Show(dialog_, IDC_SEARCH_GIVE_BACK_WITHOUT, false);
  }
}

// The text is the static's name: a screen reader reads it anew.
void SearchPanel::SetText(const std::wstring& text) {
  // Skipping an unchanged text keeps a repeated Show from making screen readers announce the same
  // text again.
  if (text == text_) return;
  text_ = text;
  const HWND label = GetDlgItem(dialog_, IDC_SEARCH_TEXT);
  SetWindowTextW(label, text.c_str());
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, label, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace tolvane
