// The main dialog's filter row (what narrows the list, and the label and
// accessible name that say how far) and the keys the dialog takes before
// its controls do.

#include "library/mod_catalog.h"
#include "library/narrowing_texts.h"
#include "res/resource.h"
#include "ui/dialog/tolvane_dlg.h"
#include "ui/win32/clipboard.h"
#include "ui/win32/private_messages.h"

namespace tolvane {
namespace {

// The drop-down's items, in the order of ModShow.
constexpr const wchar_t* kShowChoices[] = {L"All mods", L"Active mods", L"Inactive mods"};

}  // namespace

// The filter row: the cue text, the drop-down's items, the filter as it
// stands (cleared by an install that had to show its mod).
void CTolvaneDlg::ShowFilter() {
  const HWND edit = GetDlgItem(IDC_FILTER);
  ::SendMessageW(edit, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"name or description (Ctrl+F)"));
  const HWND show = GetDlgItem(IDC_SHOW);
  if (::SendMessageW(show, CB_GETCOUNT, 0, 0) == 0) {
    for (const wchar_t* choice : kShowChoices) ::SendMessageW(show, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
  }
  const ModFilter& filter = m_listFilter.filter;
  if (FilterShown().text != filter.text) ::SetWindowTextW(edit, filter.text.c_str());
  ::SendMessageW(show, CB_SETCURSEL, static_cast<WPARAM>(filter.show), 0);
}

ModFilter CTolvaneDlg::FilterShown() const {
  const HWND edit = GetDlgItem(IDC_FILTER);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
  const auto chosen = ::SendMessageW(GetDlgItem(IDC_SHOW), CB_GETCURSEL, 0, 0);
  const auto show = chosen >= 0 && chosen < static_cast<LRESULT>(std::size(kShowChoices)) ? static_cast<ModShow>(chosen)
                                                                                         : ModShow::kAll;
  return {std::move(text), show};
}

void CTolvaneDlg::ShowNarrowing() {
  const ShownCount count = m_listFilter.narrowing.Count();
  const std::wstring label = ModListLabel(count);
  wchar_t shown[128] = {};
  ::GetDlgItemTextW(m_hWnd, IDC_INSTALLED_LABEL, shown, static_cast<int>(std::size(shown)));
  if (label != shown) ::SetDlgItemTextW(m_hWnd, IDC_INSTALLED_LABEL, label.c_str());
  m_modList.SetAccessibleName(count.narrowed ? ModListAccessibleName(count) : std::wstring());
}

void CTolvaneDlg::OnFilterChanged() {
  if (m_narrowPosted) return;
  m_narrowPosted = PostMessageW(m_hWnd, kNarrowMessage, 0, 0) != FALSE;
}

MessageResult CTolvaneDlg::OnNarrow(WPARAM, LPARAM) {
  m_narrowPosted = false;
  ModFilter shown = FilterShown();
  if (shown.text == m_listFilter.filter.text && shown.show == m_listFilter.filter.show) return 0;
  m_listFilter.filter = std::move(shown);
  NarrowModList(Context(), m_nCurSel);
  ShowNarrowing();
  return 0;
}

void CTolvaneDlg::FocusFilter() {
  const HWND edit = GetDlgItem(IDC_FILTER);
  if (!::IsWindowEnabled(edit)) return;
  ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
  ::SendMessageW(edit, EM_SETSEL, 0, -1);
}

// Ctrl+F anywhere; Ctrl+C copies the search's panel while it shows; Ctrl+Z anywhere but in the filter, where it undoes the
// typing; Ctrl+Shift+E and Ctrl+Shift+D from the list or the
// filter switch every mod shown; in the filter, Escape clears a filter that holds text
// (an empty one lets Escape do what it does elsewhere) and Down goes to the
// list's current row.
bool CTolvaneDlg::OnShortcut(const MSG& keyDown) {
  if (keyDown.wParam == 'F' && WithCtrlAlone()) {
    FocusFilter();
    return true;
  }
  const HWND edit = GetDlgItem(IDC_FILTER);
  if (keyDown.wParam == 'C' && WithCtrlAlone() && m_searchPanel.Shown() && keyDown.hwnd != edit) {
    win32::WriteClipboardText(m_hWnd, m_searchPanel.Text());
    return true;
  }
  if (keyDown.wParam == 'Z' && WithCtrlAlone() && keyDown.hwnd != edit) {
    UndoLatestChange();
    return true;
  }
  const bool inListOrFilter = keyDown.hwnd == edit || keyDown.hwnd == m_listMods.GetSafeHwnd();
  if (inListOrFilter && WithCtrlShift() && (keyDown.wParam == 'E' || keyDown.wParam == 'D')) {
    SwitchAllShown(keyDown.wParam == 'E' ? kModActive : kModInactive);
    return true;
  }
  if (keyDown.hwnd != edit) return false;
  if (keyDown.wParam == VK_ESCAPE && GetWindowTextLengthW(edit) > 0) {
    ::SetWindowTextW(edit, L"");
    return true;
  }
  if (keyDown.wParam == VK_DOWN) {
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_listMods.GetSafeHwnd()), TRUE);
    return true;
  }
  return false;
}

}  // namespace tolvane
