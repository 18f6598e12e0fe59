// The real main dialog from template 102, each test on its own game folder.

#include "ui/dialog/tolvane_dlg.h"

#include <gtest/gtest.h>

#include <iterator>
#include <new>
#include <string>

#include "dialog_harness.h"
#include "library/file_system_faults.h"
#include "library/mod_operations.h"
#include "library/platform/system_error.h"
#include "main_dialog_fixture.h"
#include "support/zip_writer.h"

namespace tolvane::testing {
namespace {

// Preferences are read when the dialog initialises, so each case writes Prefs.ini first and runs a
// fresh dialog on the fixture's folders and window.
TEST_F(MainDialogTest, InitialisationFillsTheCatalogAndReadsModSupport) {
  struct Case {
    const char* prefs;
    int check;
    bool listEnabled;
  };
  // EnableMods=1 must check the box and enable the list; EnableMods=0 must clear the box and
  // disable the list.
  for (const Case& c : {Case{"[Gameplay]\nEnableMods=1\n", BST_CHECKED, true},
                        Case{"[Gameplay]\nEnableMods=0\n", BST_UNCHECKED, false}}) {
    WriteGameFile("Prefs.ini", c.prefs);
    CTolvaneDlg fresh(dialog.folders);
    fresh.UseDialogWindow(dialog.window);
    RunDialog(fresh, [&](CTolvaneDlg& d) {
      const HWND list = d.GetDlgItem(IDC_MOD_LIST);
      EXPECT_EQ(Rows(list), (std::vector<std::wstring>{L"Anchors", L"Ships*"}));
      EXPECT_EQ(SendMessageW(d.GetDlgItem(IDC_MOD_SUPPORT), BM_GETCHECK, 0, 0), c.check) << c.prefs;
      EXPECT_EQ(IsWindowEnabled(list) != FALSE, c.listEnabled) << c.prefs;
    });
  }
}

// An update that a kill interrupted after its installed copy was set aside
// is finished before the list is filled: the list shows the new copy once,
// the player is told, and staging is gone.
TEST_F(MainDialogTest, AStartFinishesAnInterruptedUpdateBeforeTheListIsFilled) {
  // This is the state after the kill: the old copy set aside, the new one staged, a stray
  // TempMods_b, and an update record naming the mod and the three paths.
  WriteGameFile("inactivemods/Big (previous)/version.txt", "old");
  WriteGameFile("TempMods/Big/version.txt", "new");
  WriteGameFile("TempMods_b/leftover.zip", "from a kill");
  // Each wide character is copied into a char, which keeps an ASCII path unchanged.
  const auto utf8 = [](const std::wstring& path) { return std::string(path.begin(), path.end()); };
  WriteGameFile("TempMods_update.txt",
                "Tolvane update record 1\nmod=Big\ninstalled=" + utf8(GamePathOf(L"Mods\\Big")) +
                    "\naside=" + utf8(GamePathOf(L"inactivemods\\Big (previous)")) +
                    "\nstaged=" + utf8(GamePathOf(L"TempMods\\Big")) + "\nentries=1\n");
  RunDialog(main, [&](CTolvaneDlg& d) {
    // Big appears once, starred like the other active mods, with no row for the copy that was set
    // aside.
    EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), (std::vector<std::wstring>{L"Anchors", L"Big*", L"Ships*"}));
  });
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text,
            L"An update of \"Big\" was interrupted; it has now been completed.");
  // The installed copy now holds the staged content.
  EXPECT_EQ(temp.ReadFile(InGame("Mods/Big/version.txt")), "new");
  EXPECT_FALSE(GameExists("TempMods"));
  EXPECT_FALSE(GameExists("TempMods_b"));
  EXPECT_FALSE(GameExists("TempMods_update.txt"));
}

TEST_F(MainDialogTest, ShowsItsIconAndIsCentredOnTheWorkArea) {
  RunDialog(main, [](CTolvaneDlg& d) {
    ASSERT_NE(d.m_hIcon, nullptr);
    // The same handle serves as the big icon, the small icon and the drag icon.
    EXPECT_EQ(d.SendMessage(WM_GETICON, ICON_BIG), reinterpret_cast<LRESULT>(d.m_hIcon));
    EXPECT_EQ(d.SendMessage(WM_GETICON, ICON_SMALL), reinterpret_cast<LRESULT>(d.m_hIcon));
    EXPECT_EQ(d.SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(d.m_hIcon));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(d.GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &monitor);
    RECT window{};
    GetWindowRect(d.GetSafeHwnd(), &window);
    // Centring is checked within one pixel on each axis, allowing for an odd pixel left over.
    EXPECT_NEAR(window.left - monitor.rcWork.left, monitor.rcWork.right - window.right, 1);
    EXPECT_NEAR(window.top - monitor.rcWork.top, monitor.rcWork.bottom - window.bottom, 1);
  });
}

// Minimized, the dialog paints its icon over the erased icon background;
// otherwise the base handling paints and no icon background is asked for.
TEST_F(MainDialogTest, PaintsItsIconOnlyWhenMinimized) {
  RunDialog(main, [](CTolvaneDlg& d) {
    for (const bool minimized : {true, false}) {
      ShowWindow(d.GetSafeHwnd(), minimized ? SW_MINIMIZE : SW_RESTORE);
      ASSERT_EQ(IsIconic(d.GetSafeHwnd()) != FALSE, minimized);
      // Only the WM_ICONERASEBKGND messages sent from here on are recorded.
      SentMessageRecorder erases(WM_ICONERASEBKGND);
      InvalidateRect(d.GetSafeHwnd(), nullptr, TRUE);
      // WM_PAINT is sent directly, so painting is done before the count is checked.
      d.SendMessage(WM_PAINT);
      // A minimised dialog must ask for exactly one icon background, with a non-zero device
      // context in wParam; a restored one asks for none.
      ASSERT_EQ(erases.sent.size(), minimized ? 1u : 0u) << minimized;
      for (const auto& erase : erases.sent) EXPECT_NE(erase.wParam, 0u);
    }
  });
}

TEST_F(MainDialogTest, ControlsGetTheTitleAndTextFonts) {
  RunDialog(main, [](CTolvaneDlg& d) {
    for (int id : {IDC_INSTALLED_LABEL, IDC_SELECTED_LABEL}) {
      EXPECT_EQ(SendMessageW(d.GetDlgItem(id), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(d.Dpi().titleFont.get()));
    }
    for (int id : {IDC_MOD_SUPPORT, IDC_INSTALL_MOD, IDC_OPEN_GAME_FOLDER, IDC_GET_MODS, IDC_MOD_SETS,
                   IDC_INSTALL_STATUS, IDC_STOP_INSTALL}) {
      EXPECT_EQ(SendMessageW(d.GetDlgItem(id), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(d.Dpi().textFont.get()));
    }
    // The list is expected not to take the text font that the buttons use.
    EXPECT_NE(SendMessageW(d.GetDlgItem(IDC_MOD_LIST), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(d.Dpi().textFont.get()));
  });
}

TEST_F(MainDialogTest, ShellButtonsOpenTheGameFolderAndThePortal) {
  RunDialog(main, [](CTolvaneDlg& d) {
    Click(d, IDC_OPEN_GAME_FOLDER);
    Click(d, IDC_GET_MODS);
  });
  // The opens are recorded in click order: the game folder's path, then the portal address.
  EXPECT_EQ(dialog.window.shellOpens,
            (std::vector<std::wstring>{GameFolderPath(), std::wstring(kModPortalAddress)}));
}

TEST_F(MainDialogTest, ModSupportCheckBoxWritesPrefsAndDisablesTheList) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    Click(d, IDC_MOD_SUPPORT);
    EXPECT_FALSE(IsWindowEnabled(List()));
    EXPECT_NE(temp.ReadFile(InGame("Prefs.ini")).find("EnableMods=0"), std::string::npos);
  });
}

// A write cut short (the disk full midway): the player is told which file
// and why in the real message box, the check box and the list show what the
// file still holds, and the file is as it was, with nothing beside it.
TEST_F(MainDialogTest, ModSupportWriteCutShortSaysWhyAndChangesNothing) {
  // The file has another section, CRLF line ends and a trailing key, and it is compared byte for
  // byte afterwards.
  const std::string before = "[Display]\r\nWidth = 1920\r\n\r\n[Gameplay]\r\nEnableMods=1\r\nKey299=299";
  WriteGameFile("Prefs.ini", before);
  // No test window is attached here, so the real message box appears and the answerer finds it by
  // its caption.
  CTolvaneDlg real(dialog.folders);
  RunDialog(real, [&](CTolvaneDlg& d) {
    FileSystemFaults faults;
    // The replace fails at its write step. The expected text ends with the system's words for
    // ERROR_DISK_FULL, which is how the fault reaches the player.
    faults.failingReplaceStep = ReplaceStep::kWrite;
    const ScopedFileSystemFaults inForce(faults);
    std::wstring text;
    // When the box appears, the answerer reads its text and closes it; `answered` shows that it
    // ran.
    DialogAnswerer box(L"Game mod support", [&](HWND shown) {
      wchar_t buffer[1024] = {};
      GetDlgItemTextW(shown, 0xFFFF, buffer, static_cast<int>(std::size(buffer)));  // the box's text
      text = buffer;
      EndBox(shown);
    });
    Click(d, IDC_MOD_SUPPORT);
    EXPECT_TRUE(box.answered);
    EXPECT_EQ(text, L"Tolvane cannot write the game's settings:\n\n" + GamePathOf(L"Prefs.ini") + L"\n\n" +
                        SystemErrorText(ERROR_DISK_FULL));
    // The box stays checked and the list stays enabled, matching the EnableMods=1 still in the
    // file.
    EXPECT_EQ(SendMessageW(d.GetDlgItem(IDC_MOD_SUPPORT), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(d.GetDlgItem(IDC_MOD_LIST)));
  });
  EXPECT_EQ(temp.ReadFile(InGame("Prefs.ini")), before);
  EXPECT_FALSE(GameExists("Prefs.ini.new"));
}

// F5 keeps the current mod while it exists, by name, with rows added before
// it; once it is gone from outside, the row at its index; the list's own
// selection always names the same row.
TEST_F(MainDialogTest, F5KeepsTheCurrentModByName) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const auto refreshAndExpect = [&](const wchar_t* current) {
      // The hot key's system command is the refresh path. After each refresh the current row and
      // the list's own selection must agree.
      d.SendMessage(WM_SYSCOMMAND, SC_HOTKEY);
      EXPECT_EQ(Text(List(), d.m_nCurSel), current);
      EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), d.m_nCurSel);
    };
    // LB_SETCURSEL alone does not notify the dialog. The key-up that follows makes m_nCurSel take
    // up row 1, as the assert confirms.
    SendMessageW(List(), LB_SETCURSEL, 1, 0);
    SendMessageW(List(), WM_KEYUP, VK_DOWN, 1);
    ASSERT_EQ(Text(List(), d.m_nCurSel), L"Ships");
    // Bells sorts before Ships and moves it down one row, so keeping Ships means following it by
    // name, not by index.
    MakeGameFolder("Mods/Bells");
    refreshAndExpect(L"Ships");
    // RemoveDirectoryW removes only an empty folder, and the assert stops the test if the removal
    // fails.
    ASSERT_TRUE(RemoveDirectoryW(GamePathOf(L"Mods\\Ships").c_str()));
    refreshAndExpect(L"Anchors");
  });
}

TEST_F(MainDialogTest, InstallButtonInstallsThePickedArchive) {
  temp.WriteFile("Downloads/Sails.zip", MakeZip({{"Sails/readme.html", "<h1>Sails</h1>"}}));
  // The picker returns this archive, and the single scripted Yes answers the activation question.
  dialog.window.archiveChoice = temp.Path("Downloads/Sails.zip");
  dialog.window.answers = {DialogWindow::kAnswerYes};
  RunDialog(main, [&](CTolvaneDlg& d) {
    Click(d, IDC_INSTALL_MOD);
    WaitForInstalls(d);
    EXPECT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Sails*", L"Ships*"}));
    // The newly installed mod becomes the current row.
    EXPECT_EQ(Text(List(), d.m_nCurSel), L"Sails");
    EXPECT_EQ(SendMessageW(List(), LB_GETCURSEL, 0, 0), d.m_nCurSel);
    EXPECT_TRUE(IsWindowEnabled(d.GetSafeHwnd()));
  });
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].caption, L"Should this mod be activated?");
}

// A question the library cannot ask (no memory) ends that install; the
// dialog is enabled again and goes on.
class ThrowingWindow final : public DialogWindow {
 public:
  explicit ThrowingWindow(const CTolvaneDlg& dialog) : dialog_(dialog) {}
  // Every message throws, so the install fails at its first question.
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { throw std::bad_alloc(); }
  std::optional<std::wstring> ShellOpen(const std::wstring&) override { return std::nullopt; }
  // The picker returns the test's archive, so the install goes on to the question that throws.
  std::optional<std::wstring> ChooseArchive(const ArchiveDialogRequest&) override { return archive; }
  std::optional<std::wstring> ChooseFolder(const std::wstring&, const std::wstring&) override { return std::nullopt; }
  std::wstring archive;

 private:
  const CTolvaneDlg& dialog_;
};

TEST_F(MainDialogTest, AnExceptionEndsTheOperationAndTheDialogGoesOn) {
  temp.WriteFile("Downloads/Sails.zip", MakeZip({{"Sails/readme.html", "<h1>Sails</h1>"}}));
  ThrowingWindow throwing(main);
  throwing.archive = temp.Path("Downloads/Sails.zip");
  // The throwing window replaces the fixture's window for this dialog.
  main.UseDialogWindow(throwing);
  const INT_PTR result = RunDialog(main, [&](CTolvaneDlg& d) {
    Click(d, IDC_INSTALL_MOD);
    WaitForInstalls(d);
    EXPECT_TRUE(IsWindowEnabled(d.GetSafeHwnd()));
    EXPECT_TRUE(IsWindowEnabled(d.GetDlgItem(IDC_INSTALL_MOD)));
    EXPECT_EQ(Rows(List()).size(), 2u);
  });
  // The dialog still ends only through the harness's Cancel.
  EXPECT_EQ(result, IDCANCEL);
}

// A file no program opens: the real shell's answer becomes the system's
// words for it, not those of the error number that happens to match.
TEST_F(MainDialogTest, TheRealShellSaysWhyItCannotOpen) {
  // No program is registered for this extension, so the shell has nothing to open it with.
  WriteGameFile("Mods/Ships/notes.tolvane-none", "notes");
  RunDialog(main, [&](CTolvaneDlg& d) {
    ControlLock controls;
    MainDialogWindow window(d, controls);
    const std::optional<std::wstring> reason = window.ShellOpen(GamePathOf(L"Mods\\Ships\\notes.tolvane-none"));
    ASSERT_TRUE(reason.has_value());
    wchar_t expected[512] = {};
    // The reason is compared with the system's text for ERROR_NO_ASSOCIATION, and FormatMessageW
    // ends that text with CRLF, hence the "\r\n" added to the reason.
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_NO_ASSOCIATION, 0,
                   expected, 512, nullptr);
    // An empty system text would make the comparison meaningless.
    ASSERT_NE(expected[0], L'\0');
    EXPECT_EQ(*reason + L"\r\n", std::wstring(expected));
  });
}

TEST_F(MainDialogTest, RealMessageBoxIsOwnedByTheDialogAndAnsweredByTheTest) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    ControlLock controls;
    MainDialogWindow window(d, controls);
    std::wstring text;
    HWND owner = nullptr;
    DialogAnswerer answerer(L"Should this mod be activated?", [&](HWND box) {
      wchar_t shown[256] = {};
      GetDlgItemTextW(box, 0xFFFF, shown, 256);  // the message text
      text = shown;
      owner = GetWindow(box, GW_OWNER);
      // Posting the No click lets ShowMessage return IDNO once the box's own message loop runs.
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
    });
    const int answer = window.ShowMessage(L"Would you like to activate this mod?", L"Should this mod be activated?",
                                          DialogWindow::kYesNoQuestion);
    EXPECT_TRUE(answerer.answered);
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(text, L"Would you like to activate this mod?");
    EXPECT_EQ(owner, d.GetSafeHwnd());
  });
}

TEST_F(MainDialogTest, HotKeyFollowsActivationAndRefreshesOnlyWhileEnabled) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    // On deactivation the hot key is cleared (wParam 0); on activation F5 is set again for the
    // dialog's own window.
    SentMessageRecorder hotKeys(WM_SETHOTKEY);
    d.SendMessage(WM_NCACTIVATE, FALSE);
    d.SendMessage(WM_NCACTIVATE, TRUE);
    ASSERT_EQ(hotKeys.sent.size(), 2u);
    EXPECT_EQ(hotKeys.sent[0].wParam, 0u);
    EXPECT_EQ(hotKeys.sent[1].wParam, static_cast<WPARAM>(VK_F5));
    EXPECT_EQ(hotKeys.sent[1].window, d.GetSafeHwnd());

    MakeGameFolder("Mods/Oars");
    EnableWindow(d.GetSafeHwnd(), FALSE);
    // While the dialog is disabled, the hot key does not refresh, so the new Oars folder stays
    // unlisted.
    d.SendMessage(WM_SYSCOMMAND, SC_HOTKEY, reinterpret_cast<LPARAM>(d.GetSafeHwnd()));
    EXPECT_EQ(Rows(List()).size(), 2u);
    EnableWindow(d.GetSafeHwnd(), TRUE);
    d.SendMessage(WM_SYSCOMMAND, SC_HOTKEY, reinterpret_cast<LPARAM>(d.GetSafeHwnd()));
    EXPECT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Oars*", L"Ships*"}));
  });
}

TEST_F(MainDialogTest, BurstOfDpiChangesRebuildsOnce) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    SentMessageRecorder fonts(WM_SETFONT);
    const HWND install = d.GetDlgItem(IDC_INSTALL_MOD);
    MakeGameFolder("Mods/Oars");
    // Three DPI changes are sent in a row. A rebuild is counted by each WM_SETFONT sent to the
    // Install button.
    for (int i = 0; i < 3; ++i) d.SendMessage(WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
    const auto rebuilds = [&] {
      int count = 0;
      for (const auto& sent : fonts.sent) count += sent.window == install;
      return count;
    };
    PumpUntil([&] { return rebuilds() > 0; });
    // This waits without an early end until PumpUntil gives up, leaving time for a late second
    // rebuild to show in the count.
    PumpUntil([] { return false; });  // a second rebuild would come now
    EXPECT_EQ(rebuilds(), 1);
    EXPECT_EQ(Rows(List()).size(), 3u);  // the catalog was rebuilt too
  });
}

TEST_F(MainDialogTest, EscapeOnTheListEndsTheDialogAndEnterDoesNot) {
  struct Case {
    UINT key;
    INT_PTR result;
  };
  // Enter never ends it: the harness's Cancel does, after the key.
  for (const Case& c : {Case{VK_RETURN, IDCANCEL}, Case{VK_ESCAPE, IDCANCEL}}) {
    CTolvaneDlg fresh(dialog.folders);
    fresh.UseDialogWindow(dialog.window);
    const INT_PTR result = RunDialog(fresh, [&](CTolvaneDlg& d) {
      const HWND list = d.GetDlgItem(IDC_MOD_LIST);
      SetFocus(list);
      // The key is posted so that the dialog's own message loop inside RunDialog handles it.
      PostMessageW(list, WM_KEYDOWN, c.key, 0);
    });
    EXPECT_EQ(result, c.result);
    // Neither key opened anything through the shell.
    EXPECT_TRUE(dialog.window.shellOpens.empty());
  }
}

}  // namespace
}  // namespace tolvane::testing
