// Archives that reach the real dialog other than through its button:
// dropped on it, queued at start, handed over by a second start.

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "desktop_capture.h"
#include "dialog_harness.h"
#include "archive_intake_fixture.h"
#include "main_dialog_fixture.h"
#include "support/zip_writer.h"
#include "ui/install/archive_handover.h"

namespace tolvane::testing {
namespace {

TEST_F(ArchiveIntakeTest, EachDropInstallsAsOne) {
  const struct {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;
    int answer;
    std::vector<std::wstring> captions;
    std::vector<std::wstring> rows;
    const wchar_t* selected;  // the first mod placed, else the one selected before
  } cases[] = {
      {"one archive",
       {{"Sails.zip", ModZip("Sails")}},
       IDYES,
       {kQuestion},
       {L"Anchors", L"Sails*", L"Ships*"},
       L"Sails"},
      {"a pack",
       {{"pack.zip", MakeZip({{"b.zip", ModZip("Flags")}, {"a.zip", ModZip("Bells")}})}},
       IDYES,
       {kQuestion},
       {L"Anchors", L"Bells*", L"Flags*", L"Sails*", L"Ships*"},
       L"Bells"},
      {"three archives, one question",
       {{"e.zip", ModZip("Ensigns")}, {"c.zip", ModZip("Cannons")}, {"d.zip", ModZip("Decks")}},
       IDNO,
       {kQuestion},
       {L"Anchors", L"Bells*", L"Cannons", L"Decks", L"Ensigns", L"Flags*", L"Sails*", L"Ships*"},
       L"Ensigns"},
      {"a text file only",
       {{"notes.txt", "not an archive"}},
       IDYES,
       {kFailure},
       {L"Anchors", L"Bells*", L"Cannons", L"Decks", L"Ensigns", L"Flags*", L"Sails*", L"Ships*"},
       L"Ensigns"},
      {"a mix with a damaged archive",
       {{"g.zip", ModZip("Gulls")}, {"broken.zip", "not a zip"}, {"h.txt", "passed over"}},
       IDYES,
       {kQuestion, kPartlyInstalled},
       {L"Anchors", L"Bells*", L"Cannons", L"Decks", L"Ensigns", L"Flags*", L"Gulls*", L"Sails*", L"Ships*"},
       L"Gulls"},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      dialog.window.messages.clear();
      dialog.window.defaultAnswer = c.answer;
      EXPECT_EQ(Drop(d, Downloads(c.files)), 0);
      WaitForInstalls(d);
      EXPECT_EQ(Captions(), c.captions);
      EXPECT_EQ(Rows(List()), c.rows);
      EXPECT_EQ(Text(List(), d.m_nCurSel), c.selected);
      EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), d.m_nCurSel);
      EXPECT_TRUE(IsWindowEnabled(d.GetSafeHwnd()));
    }
  });
  EXPECT_FALSE(GameExists("TempMods"));
}

// A drop while a box is open, or while an install runs, waits for its turn.
TEST_F(ArchiveIntakeTest, DropWhileBusyWaitsForItsTurn) {
  const std::vector<std::wstring> first = Downloads({{"Sails.zip", ModZip("Sails")}});
  const std::vector<std::wstring> second = Downloads({{"Oars.zip", ModZip("Oars")}});
  RunDialog(main, [&](CTolvaneDlg& d) {
    EnableWindow(d.GetSafeHwnd(), FALSE);
    Drop(d, first);
    PumpPending();
    EXPECT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Ships*"}));
    EnableWindow(d.GetSafeHwnd(), TRUE);
    PumpUntil([&] { return d.InstallPending() && !IsWindowEnabled(d.GetDlgItem(IDC_INSTALL_MOD)); });
    Drop(d, second);
    WaitForInstalls(d);
    EXPECT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Oars*", L"Sails*", L"Ships*"}));
  });
  EXPECT_EQ(Captions(), (std::vector<std::wstring>{kQuestion, kQuestion}));
}

// Archives named at start install once the dialog is shown and filled.
TEST_F(ArchiveIntakeTest, QueuedArchivesInstallOnceTheDialogShows) {
  CTolvaneDlg real(dialog.folders);
  real.QueueArchives(Downloads({{"Sails.zip", ModZip("Sails")}}));
  bool shownAtQuestion = false;
  std::vector<std::wstring> rowsAtQuestion;
  DialogAnswerer question(kQuestion, [&](HWND box) {
    const HWND owner = GetWindow(box, GW_OWNER);
    shownAtQuestion = IsWindowVisible(owner) != FALSE;
    rowsAtQuestion = Rows(GetDlgItem(owner, IDC_MOD_LIST));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  });
  RunDialog(real, [&](CTolvaneDlg& d) {
    PumpUntil([&] { return question.answered && Rows(d.GetDlgItem(IDC_MOD_LIST)).size() == 3; });
    EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), (std::vector<std::wstring>{L"Anchors", L"Sails*", L"Ships*"}));
  });
  EXPECT_TRUE(question.answered);
  EXPECT_TRUE(shownAtQuestion);
  EXPECT_EQ(rowsAtQuestion, (std::vector<std::wstring>{L"Anchors", L"Ships*"}));
}

TEST_F(ArchiveIntakeTest, HandedOverArchivesInstallAsOneDrop) {
  const std::vector<std::wstring> paths =
      Downloads({{"Sails.zip", ModZip("Sails")}, {"Oars.zip", ModZip("Oars")}});
  RunDialog(main, [&](CTolvaneDlg& d) {
    std::wstring text;
    EXPECT_EQ(HandOver(d, HandoverBlock(paths, text)), TRUE);
    WaitForInstalls(d);
    EXPECT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Oars*", L"Sails*", L"Ships*"}));
  });
  EXPECT_EQ(Captions(), std::vector<std::wstring>{kQuestion});
}

// Only a block of the expected shape is taken; nothing in any other is read
// as a path.
TEST_F(ArchiveIntakeTest, HandoverOfAnotherShapeIsRefused) {
  const std::vector<std::wstring> paths = Downloads({{"Sails.zip", ModZip("Sails")}});
  std::wstring text;
  const COPYDATASTRUCT good = HandoverBlock(paths, text);
  const std::wstring unterminated = paths[0];
  const std::wstring empties(3, L'\0');
  const struct {
    const char* label;
    COPYDATASTRUCT block;
  } cases[] = {
      {"another tag", {good.dwData + 1, good.cbData, good.lpData}},
      {"an odd length", {good.dwData, good.cbData - 1, good.lpData}},
      {"no length", {good.dwData, 0, good.lpData}},
      {"no data", {good.dwData, good.cbData, nullptr}},
      {"no NUL at the end",
       {good.dwData, static_cast<DWORD>(unterminated.size() * sizeof(wchar_t)),
        const_cast<wchar_t*>(unterminated.data())}},
      {"an empty path", {good.dwData, static_cast<DWORD>(empties.size() * sizeof(wchar_t)),
                         const_cast<wchar_t*>(empties.data())}},
      {"too long", {good.dwData, (1u << 20) + 2, good.lpData}},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    for (const auto& c : cases) EXPECT_EQ(HandOver(d, c.block), FALSE) << c.label;
    PumpPending();
    EXPECT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Ships*"}));
  });
  EXPECT_TRUE(dialog.window.messages.empty());
}

// A handover that arrives while an install shows its boxes (here: at the
// second) waits for that install, then installs in the same window.
TEST_F(ArchiveIntakeTest, HandoverWaitsForTheInstallInProgress) {
  const std::vector<std::wstring> first = Downloads({{"Sails.zip", ModZip("Sails")}, {"broken.zip", "not a zip"}});
  const std::vector<std::wstring> second = Downloads({{"Ships.zip", ModZip("Ships")}});  // replaces, no question
  CTolvaneDlg real(dialog.folders);
  RunDialog(real, [&](CTolvaneDlg& d) {
    std::vector<std::wstring> rowsDuringInstall;
    DialogAnswerer question(kQuestion, [&](HWND box) {
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    });
    bool replacedDuringFirst = true;
    DialogAnswerer failure(kPartlyInstalled, [&](HWND box) {
      std::wstring text;
      EXPECT_EQ(HandOver(d, HandoverBlock(second, text)), TRUE);
      PumpPending();
      rowsDuringInstall = Rows(d.GetDlgItem(IDC_MOD_LIST));
      replacedDuringFirst = !GameExists("Mods/Ships/old.txt");
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    WriteGameFile("Mods/Ships/old.txt", "the installed copy");
    Drop(d, first);
    WaitForInstalls(d);
    EXPECT_TRUE(question.answered);
    EXPECT_TRUE(failure.answered);
    // The message shows over the rebuilt list: Sails is in, Ships not yet replaced.
    EXPECT_EQ(rowsDuringInstall, (std::vector<std::wstring>{L"Anchors", L"Sails*", L"Ships*"}));
    EXPECT_FALSE(replacedDuringFirst) << "not replaced during the first install";
    EXPECT_FALSE(GameExists("Mods/Ships/old.txt")) << "replaced after it";
    EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), (std::vector<std::wstring>{L"Anchors", L"Sails*", L"Ships*"}));
  });
}

// While a drop installs, its progress row stands over the mod-support
// switch: which archive, "n of m", and Cancel. Escape stops the install:
// the mod whose question was open follows the answer, the later archives
// are left alone, nothing is called a failure, and the switch comes back.
// The next install can be stopped again.
TEST_F(ArchiveIntakeTest, TheProgressRowShowsWhereTheInstallIsAndEscapeStopsIt) {
  const std::vector<std::wstring> paths =
      Downloads({{"Sails.zip", ModZip("Sails")}, {"Oars.zip", ModZip("Oars")}, {"Masts.zip", ModZip("Masts")}});
  CTolvaneDlg real(dialog.folders);
  RunDialog(real, [&](CTolvaneDlg& d) {
    const auto shown = [&](int id) { return IsWindowVisible(d.GetDlgItem(id)) != FALSE; };
    const auto enabled = [&](int id) { return IsWindowEnabled(d.GetDlgItem(id)) != FALSE; };
    std::wstring status;
    bool rowShown = false;
    bool switchShown = true;
    bool listEnabled = true;
    bool cancelEnabled = false;
    {
      DialogAnswerer question(kQuestion, [&](HWND box) {
        wchar_t text[64] = {};
        GetWindowTextW(d.GetDlgItem(IDC_INSTALL_STATUS), text, static_cast<int>(std::size(text)));
        status = text;
        rowShown = shown(IDC_INSTALL_STATUS) && shown(IDC_INSTALL_PROGRESS) && shown(IDC_STOP_INSTALL);
        switchShown = shown(IDC_MOD_SUPPORT);
        listEnabled = enabled(IDC_MOD_LIST);
        cancelEnabled = enabled(IDC_STOP_INSTALL);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));  // what Escape sends
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
      });
      DialogAnswerer failure(kFailure, EndBox);
      Drop(d, paths);
      WaitForInstalls(d);
      ASSERT_TRUE(question.answered);
      EXPECT_FALSE(failure.answered);
    }
    EXPECT_EQ(status, L"Sails.zip (1 of 3)");
    EXPECT_TRUE(rowShown);
    EXPECT_FALSE(switchShown);
    EXPECT_FALSE(listEnabled);
    EXPECT_TRUE(cancelEnabled);
    EXPECT_TRUE(IsWindow(d.GetSafeHwnd())) << "Escape during an install stops it, not the dialog";
    EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), (std::vector<std::wstring>{L"Anchors", L"Sails*", L"Ships*"}));
    for (const int id : {IDC_INSTALL_STATUS, IDC_INSTALL_PROGRESS, IDC_STOP_INSTALL}) EXPECT_FALSE(shown(id)) << id;
    EXPECT_TRUE(shown(IDC_MOD_SUPPORT));
    EXPECT_TRUE(enabled(IDC_MOD_LIST));

    bool nextCancelEnabled = false;
    {
      DialogAnswerer question(kQuestion, [&](HWND box) {
        nextCancelEnabled = enabled(IDC_STOP_INSTALL);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
      });
      Drop(d, Downloads({{"Decks.zip", ModZip("Decks")}}));
      WaitForInstalls(d);
      ASSERT_TRUE(question.answered);
    }
    EXPECT_TRUE(nextCancelEnabled) << "Cancel for the next install";
  });
}

// The controls are off while an install works, and a control that is off
// loses the keyboard focus: once the install ends, the focus is where it
// was, and keys act there again. A click on "Install new mod" (its file
// dialog closed without a choice) leaves it on the button; a drop, where it
// was.
TEST_F(ArchiveIntakeTest, TheFocusReturnsWhereItWasAfterAnInstall) {
  const std::vector<std::wstring> archive = Downloads({{"Bells.zip", ModZip("Bells")}});
  RunDialog(main, [&](CTolvaneDlg& d) {
    SetForegroundWindow(d.GetSafeHwnd());
    PumpPending();
    ASSERT_EQ(GetActiveWindow(), d.GetSafeHwnd());
    SetFocus(List());
    Click(d, IDC_INSTALL_MOD);
    WaitForInstalls(d);
    EXPECT_EQ(GetFocus(), d.GetDlgItem(IDC_INSTALL_MOD));
    EXPECT_EQ(dialog.window.archiveRequests.size(), 1u);
    SetFocus(List());
    Drop(d, archive);
    WaitForInstalls(d);
    EXPECT_TRUE(GameExists("Mods/Bells"));
    EXPECT_EQ(GetFocus(), List());
  });
}

// The desktop as it shows now, saved beside the results as
// NAME-<DPI>dpi.png.
bool SaveScreenshot(const std::string& name) {
  const char* dpi = std::getenv("TOLVANE_DPI");
  const std::string file = "/" + name + "-" + (dpi != nullptr ? dpi : "96") + "dpi.png";
  return snapshot::SavePng(
      snapshot::CaptureDesktop(),
      snapshot::WindowsPath(std::wstring(TOLVANE_RESULTS) + std::wstring(file.begin(), file.end())));
}

// Thirty archives that fail: the real box, its lines cut at ten, fits the
// monitor's work area (run at 96 and at 144 DPI), and the progress row is
// gone before it shows.
TEST_F(ArchiveIntakeTest, TheMessageOfThirtyFailuresFitsTheWorkAreaWithTheProgressRowHidden) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 1; i <= 30; ++i)
    files.push_back({"Broken archive " + std::to_string(i) + ".zip", "not a zip"});
  const std::vector<std::wstring> paths = Downloads(files);
  CTolvaneDlg real(dialog.folders);
  RunDialog(real, [&](CTolvaneDlg& d) {
    RECT box{};
    RECT workArea{};
    std::wstring text;
    std::vector<bool> rowShown;
    bool switchShown = false;
    {
      DialogAnswerer failure(kFailure, [&](HWND shown) {
        GetWindowRect(shown, &box);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(shown, MONITOR_DEFAULTTONEAREST), &monitor);
        workArea = monitor.rcWork;
        wchar_t shownText[4096] = {};
        GetDlgItemTextW(shown, 0xFFFF, shownText, static_cast<int>(std::size(shownText)));
        text = shownText;
        for (const int id : {IDC_INSTALL_STATUS, IDC_INSTALL_PROGRESS, IDC_STOP_INSTALL}) {
          rowShown.push_back(IsWindowVisible(d.GetDlgItem(id)) != FALSE);
        }
        switchShown = IsWindowVisible(d.GetDlgItem(IDC_MOD_SUPPORT)) != FALSE;
        RedrawWindow(d.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RedrawWindow(shown, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        EXPECT_TRUE(SaveScreenshot("install-failure-30"));
        EndBox(shown);
      });
      Drop(d, paths);
      WaitForInstalls(d);
      ASSERT_TRUE(failure.answered);
    }
    EXPECT_NE(text.find(L"Broken archive 1.zip: not a zip archive"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\nand 20 more"), std::wstring::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 14) << text;  // 2 + 2 above ten lines, 9 + 1
    EXPECT_GE(box.left, workArea.left);
    EXPECT_GE(box.top, workArea.top);
    EXPECT_LE(box.right, workArea.right);
    EXPECT_LE(box.bottom, workArea.bottom);
    EXPECT_EQ(rowShown, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(switchShown);
  });
}

}  // namespace
}  // namespace tolvane::testing
