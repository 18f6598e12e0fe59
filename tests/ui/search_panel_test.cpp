// The guided search on the real dialog: its start, its panel in the right
// column, the answers held for a moment after each test is set up, the
// list read-only meanwhile, and the mods given back by Stop.

#include "ui/dialog/search_panel.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "dialog_harness.h"
#include "archive_intake_fixture.h"
#include "mod_list_fixture.h"

namespace tolvane::testing {
namespace {

class SearchPanelTest : public ModListTest {
 protected:
  SearchPanelTest() {
    MakeMod("inactivemods/Anchors");
    for (const char* mod : {"Mods/Bells", "Mods/Cannons", "Mods/Decks"}) MakeMod(mod);
  }
  static bool Shown(const CTolvaneDlg& d, int id) { return IsWindowVisible(d.GetDlgItem(id)) != FALSE; }
  static bool Enabled(const CTolvaneDlg& d, int id) { return IsWindowEnabled(d.GetDlgItem(id)) != FALSE; }
  std::vector<std::string> Active() const { return ListGame("Mods"); }
};

TEST_F(SearchPanelTest, FewerThanTwoSuspectsAreRefused) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    SetWindowTextW(d.GetDlgItem(IDC_FILTER), L"bells");
    PumpPending();
    d.StartSearch();
    EXPECT_FALSE(d.Searching());
    EXPECT_FALSE(Shown(d, IDC_SEARCH_TEXT));
  });
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].caption, L"Find a broken mod");
  EXPECT_EQ(Active(), (std::vector<std::string>{"Bells", "Cannons", "Decks"}));
}

// The panel takes the buttons' place with the first test, every suspect
// off; its answers wait a moment; switching, Escape and F5 do nothing; Stop
// gives back exactly the mods as they were, as one undo step.
TEST_F(SearchPanelTest, ThePanelLeadsTheSearchAndStopGivesTheModsBack) {
  dialog.window.defaultAnswer = IDYES;
  RunDialog(main, [&](CTolvaneDlg& d) {
    d.StartSearch();
    WaitForInstalls(d);
    ASSERT_TRUE(d.Searching());
    EXPECT_TRUE(Shown(d, IDC_SEARCH_TEXT));
    for (int id : {IDC_INSTALL_MOD, IDC_GET_MODS, IDC_OPEN_GAME_FOLDER, IDC_FIND_BROKEN_MOD}) EXPECT_FALSE(Shown(d, id));
    EXPECT_EQ(d.Panel().Text().rfind(L"Test 1 of at most ", 0), 0u) << d.Panel().Text().c_str();
    EXPECT_EQ(Active(), std::vector<std::string>{}) << "the baseline: every suspect off";
    EXPECT_TRUE(GameExists("ModSets/Before the search.txt"));
    EXPECT_FALSE(Enabled(d, IDC_SEARCH_GONE)) << "held just after the set-up";
    PumpUntil([&] { return Enabled(d, IDC_SEARCH_GONE); });
    EXPECT_TRUE(Enabled(d, IDC_SEARCH_GONE));

    d.ToggleModState(Row(d, L"Anchors"));
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    EXPECT_TRUE(IsWindowVisible(d.GetSafeHwnd())) << "Escape does not end a search";
    EXPECT_FALSE(Enabled(d, IDC_MOD_SUPPORT));

    Click(d, IDC_SEARCH_GONE);
    WaitForInstalls(d);
    EXPECT_EQ(d.Panel().Text().rfind(L"Test 2 of at most ", 0), 0u);
    EXPECT_FALSE(Active().empty()) << "the next test turns some suspects on";
    Click(d, IDC_SEARCH_STOP);
    WaitForInstalls(d);
    EXPECT_FALSE(d.Searching());
    EXPECT_FALSE(Shown(d, IDC_SEARCH_TEXT));
    EXPECT_TRUE(Shown(d, IDC_FIND_BROKEN_MOD));
    EXPECT_TRUE(Enabled(d, IDC_MOD_SUPPORT));
    EXPECT_EQ(d.UndoItemText(), L"Undo Give my mods back");
  });
  EXPECT_EQ(Active(), (std::vector<std::string>{"Bells", "Cannons", "Decks"}));
  EXPECT_TRUE(GameExists("inactivemods/Anchors"));
  EXPECT_FALSE(GameExists("ModSets/.tolvane/search.txt"));
}

}  // namespace
}  // namespace tolvane::testing
