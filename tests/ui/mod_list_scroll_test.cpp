// Where the real mod list's view stands: the current row in view after
// every rebuild, the top row kept otherwise, and a click that never
// scrolls. Rows of mixed heights, more than the list shows.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dialog_harness.h"
#include "main_dialog_fixture.h"
#include "mod_list_fixture.h"
#include "support/zip_writer.h"

namespace tolvane::testing {
namespace {

constexpr LPARAM kPress = 1;

class ModListScrollTest : public ModListTest {
 protected:
  // 24 mods: every third with a two-line description (a taller row), the
  // rest with a name only or no readme.
  ModListScrollTest() {
    for (int i = 0; i < 24; ++i) {
      const std::string name = "Mod" + std::to_string(10 + i);
      const std::string folder = (i % 2 == 0 ? "Mods/" : "inactivemods/") + name;
      if (i % 3 == 0) {
        MakeMod(folder, Readme(name, "A description long enough to wrap onto a second line in a list of the "
                                     "dialog's width, so that this row is taller than its neighbours."));
      } else {
        MakeMod(folder, i % 3 == 1 ? "<h1>" + name + "</h1>" : "");
      }
    }
  }
  static void Key(const CTolvaneDlg& d, WPARAM key) { SendMessageW(List(d), WM_KEYDOWN, key, kPress); }
  static int Top(const CTolvaneDlg& d) { return static_cast<int>(SendMessageW(List(d), LB_GETTOPINDEX, 0, 0)); }
  // Whether the row lies wholly inside the list's client area.
  static bool WhollyShown(const CTolvaneDlg& d, int row) {
    RECT client{};
    GetClientRect(List(d), &client);
    const RECT rect = ItemRect(d, row);
    return rect.top >= client.top && rect.bottom <= client.bottom;
  }
  // The current row second to last, as End and Up leave it.
  static void NearTheEnd(const CTolvaneDlg& d) {
    SetFocus(List(d));
    Key(d, VK_END);
    Key(d, VK_UP);
  }
};

// After F5, a deletion and a switch the current row shows whole and the
// view keeps its top row; after an install the new mod's row shows whole.
TEST_F(ModListScrollTest, TheCurrentRowShowsWholeAfterEveryRebuild) {
  temp.WriteFile("Downloads/Zephyr.zip", MakeZip({{"Zephyr/readme.html", "<h1>Zephyr</h1>"}}));
  dialog.window.archiveChoice = temp.Path("Downloads/Zephyr.zip");
  struct Case {
    const char* name;
    std::function<void(CTolvaneDlg&)> act;
    bool keepsTop;
  };
  const Case cases[] = {
      {"F5", [](CTolvaneDlg& d) { d.RefreshModList(); }, true},
      // One row fewer: the list keeps its last page full, so its top may move up.
      {"deletion", [](CTolvaneDlg& d) { Key(d, VK_DELETE); }, false},
      {"switch", [](CTolvaneDlg& d) { Key(d, VK_SPACE); }, true},
      {"install",
       [](CTolvaneDlg& d) {
         Key(d, VK_HOME);
         Click(d, IDC_INSTALL_MOD);
         WaitForInstalls(d);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTolvaneDlg fresh(dialog.folders);
    fresh.UseDialogWindow(dialog.window);
    RunDialog(fresh, [&](CTolvaneDlg& d) {
      NearTheEnd(d);
      const int top = Top(d);
      ASSERT_GT(top, 0) << "the list shows every row";
      ASSERT_TRUE(WhollyShown(d, d.m_nCurSel));
      c.act(d);
      ASSERT_GE(d.m_nCurSel, 0);
      EXPECT_EQ(SendMessageW(List(d), LB_GETCURSEL, 0, 0), d.m_nCurSel);
      EXPECT_TRUE(WhollyShown(d, d.m_nCurSel)) << "row " << d.m_nCurSel << " below " << Top(d);
      if (c.keepsTop) {
        EXPECT_EQ(Top(d), top);
      }
    });
  }
  EXPECT_FALSE(GameExists("Mods/Mod32"));  // deleted at its turn
  EXPECT_TRUE(GameExists("Mods/Zephyr"));
}

// A rebuild with the current row in view and the top row gone keeps the
// top index.
TEST_F(ModListScrollTest, TheTopIndexStaysWhenItsModIsGone) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    SendMessageW(List(d), LB_SETTOPINDEX, 5, 0);
    const int top = Top(d);
    ASSERT_EQ(top, 5);
    d.m_nCurSel = top + 1;
    SendMessageW(List(d), LB_SETCURSEL, top + 1, 0);
    ASSERT_EQ(Top(d), top);
    const int gone = 10 + top;
    std::filesystem::remove_all(temp.root() / InGame((gone % 2 == 0 ? "Mods/Mod" : "inactivemods/Mod") + std::to_string(gone)));
    d.RefreshModList();
    EXPECT_EQ(Top(d), top);
    EXPECT_TRUE(WhollyShown(d, d.m_nCurSel));
  });
}

// A click on the check box of the partly shown last row switches that mod
// and leaves the view where it was, so a second click at the same place
// switches the same mod back.
TEST_F(ModListScrollTest, AClickNeverScrollsTheList) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    // The list cut through its second row's lower half, whatever the
    // template's height makes of the rows.
    SendMessageW(List(d), LB_SETTOPINDEX, 0, 0);
    const RECT second = ItemRect(d, 1);
    RECT frame{};
    GetWindowRect(List(d), &frame);
    RECT client{};
    GetClientRect(List(d), &client);
    const int border = (frame.bottom - frame.top) - client.bottom;
    SetWindowPos(List(d), nullptr, 0, 0, frame.right - frame.left,
                 second.top + (second.bottom - second.top) * 3 / 4 + border, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(List(d), &client);
    const int count = static_cast<int>(SendMessageW(List(d), LB_GETCOUNT, 0, 0));
    // A view whose last row shows its middle, the check box's, but not its bottom.
    int partly = -1;
    int top = 0;
    for (; top < count && partly < 0; ++top) {
      SendMessageW(List(d), LB_SETTOPINDEX, top, 0);
      for (int row = top; row < count; ++row) {
        const RECT rect = ItemRect(d, row);
        if ((rect.top + rect.bottom) / 2 < client.bottom && rect.bottom > client.bottom) partly = row;
      }
    }
    ASSERT_GE(partly, 0) << "no view shows a row's check box but not its bottom";
    top = Top(d);
    const RECT rect = ItemRect(d, partly);
    const std::wstring mod = Text(List(d), partly);
    const bool wasActive = SendMessageW(List(d), LB_GETITEMDATA, partly, 0) == 1;
    const LPARAM glyph = MAKELPARAM(S(d, 20), (rect.top + rect.bottom) / 2);
    for (const bool active : {!wasActive, wasActive}) {
      SendMessageW(List(d), WM_LBUTTONDOWN, MK_LBUTTON, glyph);
      SendMessageW(List(d), WM_LBUTTONUP, 0, glyph);
      EXPECT_EQ(Top(d), top);
      EXPECT_EQ(Text(List(d), partly), mod);
      EXPECT_EQ(SendMessageW(List(d), LB_GETITEMDATA, partly, 0) == 1, active);
      EXPECT_EQ(SendMessageW(List(d), LB_GETCURSEL, 0, 0), partly);
      EXPECT_EQ(GetFocus(), List(d));
    }
  });
}

}  // namespace
}  // namespace tolvane::testing
