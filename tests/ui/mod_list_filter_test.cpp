// The filter row of the real dialog: typing narrows the list from what the
// catalog holds, the label and the empty list say what is shown, and the
// filter's keys.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "archive_intake_fixture.h"
#include "dialog_harness.h"
#include "library/file_system_faults.h"
#include "main_dialog_fixture.h"
#include "mod_list_fixture.h"
#include "support/zip_writer.h"

namespace tolvane::testing {
namespace {

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Types into the filter as a player would, one key message at a time, and
// lets the dialog narrow.
void Type(CTolvaneDlg& d, const std::wstring& text) {
  const HWND edit = d.GetDlgItem(IDC_FILTER);
  SetWindowTextW(edit, L"");
  for (const wchar_t c : text) {
    SendMessageW(edit, WM_CHAR, c, 1);
  }
  PumpPending();
}

class ModListFilterTest : public ModListTest {
 protected:
  ModListFilterTest() {
    MakeMod("Mods/Ships", Readme("Tall Ships", "Square riggers."));
    MakeMod("Mods/Maps", Readme("Better Maps", "Sharper world maps."));
    MakeMod("inactivemods/Coins", Readme("Old Coins", "Period coinage."));
  }
};

// Typing measures no row again and reads no readme; the label counts what
// is shown, and the list's rows are the ones that match.
TEST_F(ModListFilterTest, TypingNarrowsWithoutReadingOrMeasuring) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    int reads = 0;
    const ScopedFileSystemFaults faults({.onFileRead = [&](const std::wstring&) { ++reads; }});
    const std::size_t measured = d.ModList().RowsMeasured();
    Type(d, L"maps");
    EXPECT_EQ(Rows(List(d)), std::vector<std::wstring>{L"Maps*"});
    EXPECT_EQ(TextOf(d.GetDlgItem(IDC_INSTALLED_LABEL)), L"Installed &mods: 1 of 3 shown");
    Type(d, L"");
    EXPECT_EQ(Rows(List(d)), (std::vector<std::wstring>{L"Maps*", L"Coins", L"Ships*"}));
    EXPECT_EQ(TextOf(d.GetDlgItem(IDC_INSTALLED_LABEL)), L"Installed &mods");
    SendMessageW(d.GetDlgItem(IDC_SHOW), CB_SETCURSEL, 2, 0);
    SendMessageW(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SHOW, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_SHOW)));
    PumpPending();
    EXPECT_EQ(Rows(List(d)), std::vector<std::wstring>{L"Coins"});
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(d.ModList().RowsMeasured(), measured);
  });
}

// A filter that leaves nothing says so in grey, as the text drawn alone in
// the list's font.
TEST_F(ModListFilterTest, AnEmptyResultSaysWhatWasSought) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    MoveFocusOffTheList(d);
    Type(d, L"  zebra ");
    ASSERT_EQ(SendMessageW(List(d), LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(TextOf(d.GetDlgItem(IDC_INSTALLED_LABEL)), L"Installed &mods: 0 of 3 shown");
    RECT client{};
    GetClientRect(List(d), &client);
    const std::vector<COLORREF> expected =
        PaintedPixels({client.right, client.bottom}, [&](HDC dc) {
          FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
          RECT text{client.left + S(d, 10), client.top + S(d, 10), client.right - S(d, 10), client.bottom};
          SelectObject(dc, d.Dpi().textFont.get());
          SetBkMode(dc, TRANSPARENT);
          SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
          DrawTextW(dc, L"No mod matches \"zebra\".", -1, &text, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        });
    EXPECT_EQ(ListPixels(List(d)).Area(client), expected);
  });
}

// Escape clears a filter that holds text and leaves the dialog open; in an
// empty one it does what it does elsewhere. Down goes to the list.
TEST_F(ModListFilterTest, EscapeClearsTheFilterAndDownGoesToTheList) {
  const INT_PTR result = RunDialog(main, [&](CTolvaneDlg& d) {
    SetForegroundWindow(d.GetSafeHwnd());
    PumpPending();
    const HWND edit = d.GetDlgItem(IDC_FILTER);
    SetFocus(edit);
    Type(d, L"coins");
    PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    PumpPending();
    EXPECT_EQ(TextOf(edit), L"");
    EXPECT_EQ(Rows(List(d)).size(), 3u);
    EXPECT_TRUE(IsWindowVisible(d.GetSafeHwnd()));
    PostMessageW(edit, WM_KEYDOWN, VK_DOWN, 1);
    PumpPending();
    EXPECT_EQ(GetFocus(), List(d));
    SetFocus(edit);
    PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    PumpPending();
  });
  EXPECT_EQ(result, IDCANCEL) << "Escape in an empty filter ends the dialog";
}

// Ctrl+F from the list and from a button puts the focus in the filter with
// its text selected.
TEST_F(ModListFilterTest, CtrlFMovesToTheFilter) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    SetForegroundWindow(d.GetSafeHwnd());
    PumpPending();
    const HWND edit = d.GetDlgItem(IDC_FILTER);
    SetWindowTextW(edit, L"ships");
    for (const HWND from : {List(d), d.GetDlgItem(IDC_INSTALL_MOD)}) {
      SetFocus(from);
      PressWithModifiers(from, 'F', {VK_CONTROL});
      EXPECT_EQ(GetFocus(), edit);
      DWORD start = 0;
      DWORD end = 0;
      SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
      EXPECT_EQ(start, 0u);
      EXPECT_EQ(end, 5u);
    }
  });
}

// A mod an install places that the filter would hide clears the filter and
// the drop-down, so that the player sees it selected.
TEST_F(ArchiveIntakeTest, AnInstallClearsAFilterThatHidesItsMod) {
  const std::vector<std::wstring> archive = Downloads({{"Sails.zip", ModZip("Sails")}});
  dialog.window.defaultAnswer = IDNO;  // installed inactive
  RunDialog(main, [&](CTolvaneDlg& d) {
    SendMessageW(d.GetDlgItem(IDC_SHOW), CB_SETCURSEL, 1, 0);
    SendMessageW(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_SHOW, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(d.GetDlgItem(IDC_SHOW)));
    SetWindowTextW(d.GetDlgItem(IDC_FILTER), L"ships");
    PumpPending();
    ASSERT_EQ(Rows(List()), std::vector<std::wstring>{L"Ships*"});
    Drop(d, archive);
    WaitForInstalls(d);
    PumpPending();
    EXPECT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Sails", L"Ships*"}));
    EXPECT_EQ(Text(List(), d.m_nCurSel), L"Sails");
    EXPECT_EQ(TextOf(d.GetDlgItem(IDC_FILTER)), L"");
    EXPECT_EQ(SendMessageW(d.GetDlgItem(IDC_SHOW), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(TextOf(d.GetDlgItem(IDC_INSTALLED_LABEL)), L"Installed &mods");
  });
}

}  // namespace
}  // namespace tolvane::testing
