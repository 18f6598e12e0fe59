// The mod list's own window procedure on the real dialog, driven by the
// messages the system would send it. Menus are answered by the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "library/file_system_faults.h"
#include "menu_answerer.h"
#include "mod_list_fixture.h"
#include "support/fake_dialog.h"
#include "ui/mod_list/mod_list_view.h"

namespace tolvane::testing {
namespace {

// Wine moves the X pointer asynchronously, and the X event of an earlier
// move can still arrive after a later one: wait until the thread has seen
// the mouse message of this move and the position has stayed put for a few
// rounds of messages.
POINT g_lastMouse{};

LRESULT CALLBACK RecordMouse(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) g_lastMouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam)->pt;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

void MovePointer(POINT screen) {
  {
    const win32::HookHandle hook(SetWindowsHookExW(WH_MOUSE, RecordMouse, nullptr, GetCurrentThreadId()));
    SetCursorPos(screen.x, screen.y);
    PumpUntil([&] { return g_lastMouse.x == screen.x && g_lastMouse.y == screen.y; });
  }
  int steady = 0;
  PumpUntil([&] {
    POINT now{};
    GetCursorPos(&now);
    steady = now.x == screen.x && now.y == screen.y ? steady + 1 : 0;
    return steady >= 10;
  });
}

LPARAM PointIn(const RECT& rect, int x) { return MAKELPARAM(x, (rect.top + rect.bottom) / 2); }

void Press(HWND list, UINT down, UINT up, LPARAM press, LPARAM release) {
  SendMessageW(list, down, down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, press);
  SendMessageW(list, up, 0, release);
}

void Click(HWND list, LPARAM point) { Press(list, WM_LBUTTONDOWN, WM_LBUTTONUP, point, point); }

// A window seam whose operations fail as an allocation would: bad_alloc is
// thrown.
class ThrowingDialogWindow final : public DialogWindow {
 public:
  int ShowMessage(const std::wstring&, const std::wstring&, unsigned) override { Fail(); }
  std::optional<std::wstring> ShellOpen(const std::wstring&) override { Fail(); }
  std::optional<std::wstring> ChooseArchive(const ArchiveDialogRequest&) override { Fail(); }
  std::optional<std::wstring> ChooseFolder(const std::wstring&, const std::wstring&) override { Fail(); }
  int throws = 0;

 private:
  [[noreturn]] void Fail() {
    ++throws;
    throw std::bad_alloc();
  }
};

class ModListProcTest : public ModListTest {
 protected:
  ModListProcTest() {
    MakeMod("inactivemods/Anchors");
    MakeMod("Mods/Ships", Readme("Ships", "Faster ships."));
    MakeMod("inactivemods/Zeppelins");
  }
  // Opens the context menu on the mod's row and picks "Delete mod"; the
  // procedure's result.
  static LRESULT DeleteFromMenu(const CTolvaneDlg& d, const wchar_t* mod) {
    MenuAnswerer answerer(1);
    const LPARAM point = PointIn(ItemRect(d, Row(d, mod)), 200);
    SendMessageW(List(d), WM_RBUTTONDOWN, MK_RBUTTON, point);
    const LRESULT result = SendMessageW(List(d), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List(d)), point);
    EXPECT_TRUE(answerer.shown);
    return result;
  }
  // The deletion question for Ships, whose readme names it, with a bin (the
  // fixture's).
  std::wstring ShipsQuestion() const {
    return L"Delete \"Ships\"?\n\n" + GamePathOf(L"Mods\\Ships") + L"\n\nIt goes to the Recycle Bin.";
  }
  bool Active(const CTolvaneDlg& d, const wchar_t* mod) const {
    return SendMessageW(List(d), LB_GETITEMDATA, static_cast<WPARAM>(Row(d, mod)), 0) == 1;
  }
  // Where the mod's folder lies: "Mods", "inactivemods" or both/none.
  std::string Place(const char* mod) const {
    const bool active = GameExists(std::string("Mods/") + mod);
    const bool inactive = GameExists(std::string("inactivemods/") + mod);
    return active == inactive ? "both or none" : active ? "Mods" : "inactivemods";
  }
};

TEST_F(ModListProcTest, AClickOnTheCheckBoxSwitchesTheModAndRedrawsIt) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const int row = Row(d, L"Zeppelins");
    ASSERT_NE(d.m_nCurSel, row);
    d.m_nCurSel = row;
    const std::vector<COLORREF> unchecked = ListPixels(List(d)).Area(GlyphBox(d, row));
    d.m_nCurSel = -1;
    Click(List(d), PointIn(ItemRect(d, row), S(d, 20)));
    EXPECT_EQ(d.m_nCurSel, row);
    EXPECT_EQ(Place("Zeppelins"), "Mods");
    EXPECT_TRUE(Active(d, L"Zeppelins"));
    EXPECT_NE(ListPixels(List(d)).Area(GlyphBox(d, row)), unchecked);
  });
}

TEST_F(ModListProcTest, ADoubleClickSwitchesTwice) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const LPARAM point = PointIn(ItemRect(d, Row(d, L"Zeppelins")), S(d, 20));
    Click(List(d), point);
    Press(List(d), WM_LBUTTONDBLCLK, WM_LBUTTONUP, point, point);
    EXPECT_EQ(Place("Zeppelins"), "inactivemods");
    EXPECT_FALSE(Active(d, L"Zeppelins"));
  });
}

TEST_F(ModListProcTest, AReleaseOverAnotherRowTestsThePressedRowsZones) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const int zeppelins = Row(d, L"Zeppelins");
    const int anchors = Row(d, L"Anchors");
    Press(List(d), WM_LBUTTONDOWN, WM_LBUTTONUP, PointIn(ItemRect(d, zeppelins), S(d, 20)),
          PointIn(ItemRect(d, anchors), S(d, 20)));
    EXPECT_EQ(d.m_nCurSel, zeppelins);
    EXPECT_EQ(Place("Zeppelins"), "inactivemods");
    EXPECT_EQ(Place("Anchors"), "inactivemods");
  });
}

TEST_F(ModListProcTest, TheReadmeLinkOpensOnTheSecondClick) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const int ships = Row(d, L"Ships");
    d.m_nCurSel = Row(d, L"Anchors");
    Repaint(d);
    RECT client{};
    GetClientRect(List(d), &client);
    const LPARAM link = PointIn(ItemRect(d, ships), client.right - S(d, 20));
    Click(List(d), link);
    Repaint(d);
    EXPECT_EQ(d.m_nCurSel, ships);
    EXPECT_TRUE(dialog.window.shellOpens.empty());
    Click(List(d), link);
    EXPECT_EQ(dialog.window.shellOpens, std::vector<std::wstring>{GamePathOf(L"Mods\\Ships\\readme.html")});
  });
}

// At 125 DPI 40 x scale is 52.08: the check box's click zone ends at the
// exact product. The hand shows, and a click opens the readme, over the
// whole link as drawn: its box and the word "Readme" below it, however wide
// the substituted face draws the word.
TEST_F(ModListProcTest, ZonesAtAScaleWhoseProductIsNotWhole) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const FakeMonitorDpi fake(125);
    d.UpdateDpiResources();
    const HCURSOR hand = LoadCursorW(nullptr, IDC_HAND);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    const int ships = Row(d, L"Ships");
    d.m_nCurSel = ships;
    Repaint(d);
    ASSERT_TRUE(d.ModList().ReadmeLinkShown());
    RECT client{};
    GetClientRect(List(d), &client);
    const RECT row = ItemRect(d, ships);
    const int middle = (row.top + row.bottom) / 2;
    const int bandTop = row.top + (row.bottom - row.top - S(d, 30)) / 2;
    const SIZE word = d.Dpi().readmeWord;
    ASSERT_GT(word.cx, 0);
    const RECT box = LinkBox(d, ships);
    const int left = std::min<int>(box.left, (box.left + box.right - word.cx) / 2);
    const int bottom = std::max<int>(bandTop + S(d, 30), bandTop + S(d, 19) + word.cy);
    ASSERT_LE(bottom, row.bottom);
    struct Case {
      int x, y;
      bool hand;
    };
    const Case cases[] = {
        {left, middle, true},           {left - 1, middle, false},
        {client.right - 1, bandTop, true}, {client.right - 1, bandTop - 1, false},
        {client.right - 1, bottom - 1, true}, {client.right - 1, bottom, false},
        {S(d, 20), middle, false},
    };
    for (const Case& c : cases) {
      POINT screen{c.x, c.y};
      ClientToScreen(List(d), &screen);
      MovePointer(screen);
      EXPECT_EQ(SendMessageW(List(d), WM_SETCURSOR, reinterpret_cast<WPARAM>(List(d)),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
                TRUE);
      EXPECT_EQ(GetCursor(), c.hand ? hand : arrow) << c.x << "," << c.y;
    }

    Click(List(d), MAKELPARAM(left - 1, middle));
    EXPECT_TRUE(dialog.window.shellOpens.empty());
    Click(List(d), MAKELPARAM(left, middle));
    EXPECT_EQ(dialog.window.shellOpens.size(), 1u);
    const int zeppelins = Row(d, L"Zeppelins");
    Click(List(d), PointIn(ItemRect(d, zeppelins), 53));
    EXPECT_EQ(Place("Zeppelins"), "inactivemods");
    Click(List(d), PointIn(ItemRect(d, zeppelins), 52));
    EXPECT_EQ(Place("Zeppelins"), "Mods");

    // Over the link zone of the current row when it shows no link: the arrow.
    const int anchors = Row(d, L"Anchors");
    d.m_nCurSel = anchors;
    Repaint(d);
    ASSERT_FALSE(d.ModList().ReadmeLinkShown());
    POINT screen{client.right - 1, (ItemRect(d, anchors).top + ItemRect(d, anchors).bottom) / 2};
    ClientToScreen(List(d), &screen);
    MovePointer(screen);
    SendMessageW(List(d), WM_SETCURSOR, reinterpret_cast<WPARAM>(List(d)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), arrow);
  });
}

// A press never reaches the list box: after a left click, and after a right
// click's menu has closed, the list's own selection and the keyboard focus
// follow the clicked row, so a key after a click keeps it and moves on from
// there.
TEST_F(ModListProcTest, AKeyAfterAClickKeepsTheClickedRow) {
  for (const UINT down : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
    CTolvaneDlg fresh(dialog.folders);
    fresh.UseDialogWindow(dialog.window);
    RunDialog(fresh, [&](CTolvaneDlg& d) {
      SCOPED_TRACE(down == WM_LBUTTONDOWN ? "left" : "right");
      SetFocus(d.GetDlgItem(IDC_INSTALL_MOD));
      SendMessageW(List(d), LB_SETCURSEL, 0, 0);
      const LPARAM point = PointIn(ItemRect(d, 2), S(d, 200));
      {
        MenuAnswerer dismiss(-1);
        Press(List(d), down, down == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, point, point);
      }
      EXPECT_EQ(d.m_nCurSel, 2);
      EXPECT_EQ(SendMessageW(List(d), LB_GETCURSEL, 0, 0), 2);
      EXPECT_EQ(GetFocus(), List(d));
      SendMessageW(List(d), WM_KEYDOWN, VK_SHIFT, 0);
      EXPECT_EQ(d.m_nCurSel, 2);
      SendMessageW(List(d), WM_KEYDOWN, VK_UP, 0);
      EXPECT_EQ(d.m_nCurSel, 1);
      EXPECT_EQ(SendMessageW(List(d), LB_GETCURSEL, 0, 0), 1);
      UpdateWindow(List(d));
      const ListPixels pixels(List(d));
      EXPECT_EQ(pixels.At(2, ItemRect(d, 1).top + 2), GetSysColor(COLOR_HIGHLIGHT));
      EXPECT_EQ(pixels.At(2, ItemRect(d, 0).top + 2), GetSysColor(COLOR_WINDOW));
      EXPECT_EQ(pixels.At(2, ItemRect(d, 2).top + 2), GetSysColor(COLOR_WINDOW));
    });
  }
}

TEST_F(ModListProcTest, ARightPressBelowTheLastRowClearsTheHighlightAndOpensNoMenu) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    RECT client{};
    GetClientRect(List(d), &client);
    ASSERT_LT(ItemRect(d, 2).bottom, client.bottom - 2);
    MenuAnswerer answerer(-1);
    Press(List(d), WM_RBUTTONDOWN, WM_RBUTTONUP, MAKELPARAM(S(d, 100), client.bottom - 2),
          MAKELPARAM(S(d, 100), client.bottom - 2));
    SendMessageW(List(d), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List(d)), MAKELPARAM(-1, -1));
    PumpUntil([] { return false; });
    EXPECT_EQ(d.m_nCurSel, -1);
    EXPECT_FALSE(answerer.shown);
    const ListPixels pixels(List(d));
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(pixels.At(2, ItemRect(d, row).top + 2), GetSysColor(COLOR_WINDOW));
  });
}

TEST_F(ModListProcTest, TheContextMenuSwitchesAMod) {
  struct Case {
    const wchar_t* row;
    const char* mod;
    int choice;
    const wchar_t* first;
    const char* placeAfter;
  };
  // In turn on one game folder: dismissed, then chosen.
  for (const Case c : {Case{L"Anchors", "Anchors", -1, L"Enable mod", "inactivemods"},
                       Case{L"Anchors", "Anchors", 0, L"Enable mod", "Mods"},
                       Case{L"Ships", "Ships", 0, L"Disable mod", "inactivemods"}}) {
    CTolvaneDlg fresh(dialog.folders);
    fresh.UseDialogWindow(dialog.window);
    RunDialog(fresh, [&](CTolvaneDlg& d) {
      MenuAnswerer answerer(c.choice);
      const LPARAM point = PointIn(ItemRect(d, Row(d, c.row)), 200);
      SendMessageW(List(d), WM_RBUTTONDOWN, MK_RBUTTON, point);
      SendMessageW(List(d), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List(d)), point);
      EXPECT_EQ(answerer.texts,
                (std::vector<std::wstring>{c.first, L"Delete mod", L"", L"Open readme", L"Open mod folder", L"",
                                           L"Enable all\tCtrl+Shift+E", L"Disable all\tCtrl+Shift+D"}))
          << c.row;
      EXPECT_EQ(Place(c.mod), c.placeAfter) << c.row << " " << c.choice;
    });
  }
}

// Below its switch and deletion, the menu opens the row's readme (greyed
// on a row without one) and its folder.
TEST_F(ModListProcTest, TheMenuOpensTheReadmeAndTheFolder) {
  struct Case {
    const wchar_t* row;
    int choice;
    bool readmeGreyed;
    std::wstring opened;
  };
  const Case cases[] = {
      {L"Anchors", -1, true, L""},
      {L"Ships", 2, false, GamePathOf(L"Mods\\Ships\\readme.html")},
      {L"Ships", 3, false, GamePathOf(L"Mods\\Ships")},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.choice);
      dialog.window.shellOpens.clear();
      MenuAnswerer answerer(c.choice);
      const LPARAM point = PointIn(ItemRect(d, Row(d, c.row)), 200);
      SendMessageW(List(d), WM_RBUTTONDOWN, MK_RBUTTON, point);
      SendMessageW(List(d), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List(d)), point);
      ASSERT_EQ(answerer.greyed.size(), 8u);
      EXPECT_EQ(answerer.greyed[3], c.readmeGreyed);
      EXPECT_EQ(dialog.window.shellOpens, c.opened.empty() ? std::vector<std::wstring>{} : std::vector{c.opened});
    }
  });
  EXPECT_EQ(Place("Anchors"), "inactivemods");
  EXPECT_EQ(Place("Ships"), "Mods");
}

// Asked for from the keyboard (Shift+F10, the menu key), the menu opens at
// the current row's text; with that row scrolled out of view, inside the
// list at the edge it lies beyond.
TEST_F(ModListProcTest, TheMenuFromTheKeyboardOpensAtTheCurrentRow) {
  for (int i = 0; i < 20; ++i) MakeMod("inactivemods/More" + std::to_string(10 + i));
  RunDialog(main, [&](CTolvaneDlg& d) {
    RECT client{};
    GetClientRect(List(d), &client);
    const int last = static_cast<int>(SendMessageW(List(d), LB_GETCOUNT, 0, 0)) - 1;
    struct Case {
      const char* name;
      int row;
      int top;
    };
    for (const Case& c : {Case{"in view", 1, 0}, Case{"above the view", 0, 8}, Case{"below the view", last, 0}}) {
      SCOPED_TRACE(c.name);
      d.m_nCurSel = c.row;
      SendMessageW(List(d), LB_SETTOPINDEX, c.top, 0);
      const RECT row = ItemRect(d, c.row);
      POINT expected{S(d, 30) + S(d, 10), std::clamp<LONG>((row.top + row.bottom) / 2, client.top, client.bottom - 1)};
      ClientToScreen(List(d), &expected);
      MenuAnswerer answerer(-1);
      SendMessageW(List(d), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List(d)), MAKELPARAM(-1, -1));
      ASSERT_TRUE(answerer.shown);
      EXPECT_EQ(answerer.place.left, expected.x);
      EXPECT_EQ(answerer.place.top, expected.y);
    }
  });
}

TEST_F(ModListProcTest, DeleteModAsksAndDeletesOnlyOnYes) {
  dialog.window.answers = {IDNO, IDYES};
  RunDialog(main, [&](CTolvaneDlg& d) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      MenuAnswerer answerer(1);
      const LPARAM point = PointIn(ItemRect(d, Row(d, L"Ships")), 200);
      SendMessageW(List(d), WM_RBUTTONDOWN, MK_RBUTTON, point);
      SendMessageW(List(d), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List(d)), point);
      ASSERT_TRUE(answerer.shown);
      EXPECT_EQ(GameExists("Mods/Ships"), attempt == 0);
    }
    ASSERT_EQ(dialog.window.messages.size(), 2u);
    EXPECT_EQ(dialog.window.messages[0].text, ShipsQuestion());
    EXPECT_EQ(dialog.window.messages[0].caption, L"Delete mod");
    EXPECT_EQ(dialog.window.messages[0].style,
              static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(Row(d, L"Ships"), LB_ERR);
  });
}

// The dialog's own window seam: the real MessageBoxW, owned by the dialog,
// with No as its default button: Enter answers No. Wine 8's box marks No as
// the default push button and gives it the focus, but answers DM_GETDEFID
// with IDOK whatever its style (its dialogs start so, and its box never
// sets it): the default is read from the buttons.
TEST_F(ModListProcTest, DeleteModAsksThroughTheRealMessageBox) {
  for (const int answer : {IDNO, IDYES}) {
    CTolvaneDlg real(dialog.folders);
    RunDialog(real, [&](CTolvaneDlg& d) {
      std::wstring text;
      HWND owner = nullptr;
      bool hasYesAndNo = false;
      int focused = 0;
      bool noIsDefault = false;
      bool yesIsDefault = true;
      DialogAnswerer box(L"Delete mod", [&](HWND window) {
        wchar_t shown[1024] = {};
        GetDlgItemTextW(window, 0xFFFF, shown, 1024);  // the message text
        text = shown;
        owner = GetWindow(window, GW_OWNER);
        hasYesAndNo = GetDlgItem(window, IDYES) != nullptr && GetDlgItem(window, IDNO) != nullptr;
        const auto isDefault = [&](int id) {
          return (SendDlgItemMessageW(window, id, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
        };
        noIsDefault = isDefault(IDNO);
        yesIsDefault = isDefault(IDYES);
        focused = GetDlgCtrlID(GetFocus());
        if (answer == IDNO) {
          PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);  // through the box's own loop
        } else {
          SendMessageW(GetDlgItem(window, answer), BM_CLICK, 0, 0);
        }
      });
      DeleteFromMenu(d, L"Ships");
      EXPECT_TRUE(box.answered);
      EXPECT_EQ(text, ShipsQuestion());
      EXPECT_EQ(owner, d.GetSafeHwnd());
      EXPECT_TRUE(hasYesAndNo);
      EXPECT_TRUE(noIsDefault);
      EXPECT_FALSE(yesIsDefault);
      EXPECT_EQ(focused, IDNO);
      EXPECT_EQ(GameExists("Mods/Ships"), answer == IDNO) << answer;
      EXPECT_EQ(Row(d, L"Ships") != LB_ERR, answer == IDNO) << answer;
    });
  }
}

// An exception from a row operation ends that operation only: the
// procedure returns and the dialog goes on.
TEST_F(ModListProcTest, AnExceptionFromARowOperationStaysInTheProcedure) {
  ThrowingDialogWindow throwing;
  main.UseDialogWindow(throwing);
  const INT_PTR result = RunDialog(main, [&](CTolvaneDlg& d) {
    EXPECT_EQ(DeleteFromMenu(d, L"Ships"), 0);
    EXPECT_EQ(throwing.throws, 1);
    EXPECT_TRUE(IsWindowEnabled(d.GetSafeHwnd()));
    EXPECT_TRUE(GameExists("Mods/Ships"));

    const int ships = Row(d, L"Ships");
    Repaint(d);
    ASSERT_TRUE(d.ModList().ReadmeLinkShown());
    RECT client{};
    GetClientRect(List(d), &client);
    const LPARAM link = PointIn(ItemRect(d, ships), client.right - S(d, 20));
    SendMessageW(List(d), WM_LBUTTONDOWN, MK_LBUTTON, link);
    EXPECT_EQ(SendMessageW(List(d), WM_LBUTTONUP, 0, link), 0);
    EXPECT_EQ(throwing.throws, 2);
    EXPECT_TRUE(IsWindowEnabled(d.GetSafeHwnd()));

    Click(List(d), PointIn(ItemRect(d, Row(d, L"Zeppelins")), S(d, 20)));
    EXPECT_EQ(Place("Zeppelins"), "Mods");
  });
  EXPECT_EQ(result, IDCANCEL);
}

// Each failure of a row operation shows its message once, whether asked for
// by a click, a key or the menu, and changes nothing on disk.
TEST_F(ModListProcTest, ActionsThatFailSaySoOnceAndChangeNothing) {
  MakeMod("Mods/Twin");
  MakeMod("inactivemods/Twin");
  const std::vector<std::string> before = temp.Tree();
  dialog.window.shellFailure = L"No application is associated with the specified file for this operation.";
  RunDialog(main, [&](CTolvaneDlg& d) {
    const int twin = Row(d, L"Twin");
    Click(List(d), PointIn(ItemRect(d, twin), S(d, 20)));
    EXPECT_TRUE(Active(d, L"Twin"));

    const int ships = Row(d, L"Ships");
    d.m_nCurSel = ships;
    Repaint(d);
    RECT client{};
    GetClientRect(List(d), &client);
    Click(List(d), PointIn(ItemRect(d, ships), client.right - S(d, 20)));

    dialog.window.answers = {IDYES, IDYES};  // the question, then the one after the bin refused
    {
      const ScopedFileSystemFaults undeletable({{L"readme.html"}, true});  // the bin refuses
      SendMessageW(List(d), WM_KEYDOWN, VK_DELETE, 1);
    }
    EXPECT_NE(Row(d, L"Ships"), LB_ERR);
  });
  ASSERT_EQ(dialog.window.messages.size(), 5u);
  EXPECT_EQ(dialog.window.messages[0].caption, L"Mod not switched");
  EXPECT_NE(dialog.window.messages[0].text.find(GamePathOf(L"inactivemods\\Twin")), std::wstring::npos);
  EXPECT_EQ(dialog.window.messages[1].caption, L"Cannot open");
  EXPECT_NE(dialog.window.messages[1].text.find(GamePathOf(L"Mods\\Ships\\readme.html")), std::wstring::npos);
  EXPECT_NE(dialog.window.messages[1].text.find(*dialog.window.shellFailure), std::wstring::npos);
  EXPECT_EQ(dialog.window.messages[2].text, ShipsQuestion());
  EXPECT_EQ(dialog.window.messages[3].text, L"The Recycle Bin cannot take \"Ships\". Delete it for good?");
  EXPECT_EQ(dialog.window.messages[4].caption, L"Delete mod");
  EXPECT_NE(dialog.window.messages[4].text.find(GamePathOf(L"Mods\\Ships")), std::wstring::npos);
  EXPECT_EQ(temp.Tree(), before);
}

class CountingActions final : public ModRowActions {
 public:
  void ToggleModState(int) override { ++calls; }
  void DeleteMod(int) override { ++calls; }
  void OpenModReadme(int) override { ++calls; }
  void OpenModFolder(int) override { ++calls; }
  void SwitchAllShown(ModState) override { ++calls; }
  int calls = 0;
};

// An owner-drawn list in a hidden window of its own, with one row selected.
struct StandaloneList {
  StandaloneList()
      : owner(
            CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr)),
        list(CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 0, 0, 300,
                             200, owner, nullptr, nullptr, nullptr)) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Ships"));
    SendMessageW(list, LB_SETCURSEL, 0, 0);
  }
  ~StandaloneList() { DestroyWindow(owner); }
  HWND owner;
  HWND list;
};

// A view of its own over a standalone list, with nothing behind it.
class ModListViewTest : public ::testing::Test {
 protected:
  ModListView MakeView() { return ModListView({current, previous}, actions, dpi, catalog, filter, game); }

  CountingActions actions;
  const DpiResources dpi;
  const ModCatalog catalog;
  const ModListFilter filter;
  const FixedKnownFolders folders;
  const GameFolderInUse game = GameFolderInUse::Default(folders);
  int current = -1;
  int previous = -1;
};

// The view's subclass lives as long as both the view and the list: it goes
// with whichever of them goes first, and a key then reaches the list box
// alone.
TEST_F(ModListViewTest, TheSubclassGoesWithTheViewOrTheWindow) {
  const StandaloneList first;
  {
    ModListView view = MakeView();
    view.Attach(first.list);
    SendMessageW(first.list, WM_KEYUP, VK_DOWN, 1);
    EXPECT_EQ(current, 0);
  }
  current = -1;
  SendMessageW(first.list, WM_KEYUP, VK_DOWN, 1);
  EXPECT_EQ(current, -1);

  ModListView view = MakeView();
  {
    const StandaloneList second;
    view.Attach(second.list);
    SendMessageW(second.list, WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(actions.calls, 1);
  }
  view.Attach(first.list);  // the view, left by its window, takes another
  current = -1;
  SendMessageW(first.list, WM_KEYUP, VK_DOWN, 1);
  EXPECT_EQ(current, 0);
}

// A subclass put on the list after the view's, counting the keys it sees.
struct LaterSubclass {
  static LRESULT CALLBACK Proc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYUP) ++keys;
    return CallWindowProcW(previous, list, message, wParam, lParam);
  }
  static inline WNDPROC previous = nullptr;
  static inline int keys = 0;
};

// The view that goes first leaves a later subclass in place: that subclass
// still sees the list's messages, and the list box answers under it.
TEST_F(ModListViewTest, ALaterSubclassStaysWhenTheViewGoes) {
  const StandaloneList standalone;
  {
    ModListView view = MakeView();
    view.Attach(standalone.list);
    LaterSubclass::previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        standalone.list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LaterSubclass::Proc)));
  }
  LaterSubclass::keys = 0;
  SendMessageW(standalone.list, WM_KEYUP, VK_DOWN, 1);
  EXPECT_EQ(LaterSubclass::keys, 1);
  EXPECT_EQ(current, -1);
  EXPECT_EQ(SendMessageW(standalone.list, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageW(standalone.list, LB_GETCURSEL, 0, 0), 0);
}

}  // namespace
}  // namespace tolvane::testing
