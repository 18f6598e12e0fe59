#include "library/search_setup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/search_texts.h"
#include "library/unicode.h"
#include "support/folder_mover.h"
#include "support/game_fixture.h"

namespace tolvane {
namespace {

using Names = std::vector<std::wstring>;
using Strings = std::vector<std::string>;

std::vector<Suspect> SuspectsOf(std::size_t count) {
  std::vector<Suspect> suspects;
  for (std::size_t i = 0; i < count; ++i)
    suspects.push_back({L"mod_" + std::to_wstring(i), L"Mod " + std::to_wstring(i)});
  return suspects;
}

// Eight suspects on, and two mods that are no suspects: one on (the list's
// filter hid it) and one off.
class SearchSetUpTest : public testing::GameFixture {
 protected:
  SearchSetUpTest() {
    for (int i = 0; i < 8; ++i) MakeGameFolder("Mods/mod_" + std::to_string(i));
    MakeGameFolder("Mods/Hidden");
    MakeGameFolder("inactivemods/Spare");
    Refresh();
  }
  void Refresh() { RefreshModList(dialog.Context(), dialog.curSel); }
  InstalledMods Installed() const { return testing::InstalledIn(dialog.catalog); }
  void Move(const FolderSwitches& switches) {
    const FolderSwitches done = testing::MoveFolders(GameFolderPath(), switches);
    EXPECT_EQ(done.Count(), switches.Count());
    Refresh();
  }
  bool IsOn(const std::string& folder) const { return GameExists("Mods/" + folder); }

  BrokenModSearch search = *BrokenModSearch::Start(SuspectsOf(8));
};

// Each test moves only the suspects whose state differs from the test
// before, and then the disk is as the test has it; the other mods never
// move. The player answers from the disk, and the culprit is found.
TEST_F(SearchSetUpTest, EachTestMovesOnlyWhatDiffersFromThePreviousOne) {
  std::vector<bool> before(8, true);
  while (search.Running()) {
    const FolderSwitches switches = SwitchesFromPreviousTest(search);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < 8; ++i) differing += search.CurrentTest()[i] != before[i] ? 1 : 0;
    EXPECT_EQ(switches.Count(), differing);
    for (const std::wstring& folder : switches.enable) EXPECT_FALSE(IsOn(WideToUtf8(folder)));
    for (const std::wstring& folder : switches.disable) EXPECT_TRUE(IsOn(WideToUtf8(folder)));
    Move(switches);
    EXPECT_TRUE(DifferencesFromTest(search, Installed()).empty());
    EXPECT_TRUE(SwitchesToSetUp(search, Installed()).Empty());
    EXPECT_TRUE(IsOn("Hidden"));
    EXPECT_FALSE(IsOn("Spare"));
    before = search.CurrentTest();
    search.Answer(IsOn("mod_5") ? SearchAnswer::kStillThere : SearchAnswer::kGone);
  }
  EXPECT_EQ(CulpritFolders(search), Names{L"mod_5"});
}

// Changed in the game's folder between two runs: the differences are named,
// and setting the test up again moves only what differs.
TEST_F(SearchSetUpTest, ChangesOnDiskAreNamedAndSetUpAgain) {
  Move(SwitchesFromPreviousTest(search));
  search.Answer(SearchAnswer::kGone);
  Move(SwitchesFromPreviousTest(search));
  ASSERT_EQ(search.CurrentTest(), (std::vector<bool>{true, true, true, true, false, false, false, false}));

  Move({{L"mod_6"}, {L"mod_0"}});
  std::filesystem::remove_all(temp.root() / InGame("Mods/mod_2"));
  Refresh();

  const std::vector<SetUpDifference> differences = DifferencesFromTest(search, Installed());
  ASSERT_EQ(differences.size(), 3u);
  EXPECT_EQ(DifferencesText(search, differences),
            L"The mods in the game's folder are not as test 2 set them up:\n"
            L"\"Mod 0\" is off; the test has it on.\n"
            L"\"Mod 2\" is no longer installed.\n"
            L"\"Mod 6\" is on; the test has it off.");
  const FolderSwitches again = SwitchesToSetUp(search, Installed());
  EXPECT_EQ(again.enable, Names{L"mod_0"});
  EXPECT_EQ(again.disable, Names{L"mod_6"});
  Move(again);
  ASSERT_EQ(DifferencesFromTest(search, Installed()).size(), 1u);
  EXPECT_EQ(DifferencesFromTest(search, Installed())[0].suspect, 2u);
  EXPECT_EQ(ListGame("Mods"), (Strings{"Hidden", "mod_0", "mod_1", "mod_3"}));
}

TEST(SearchSetUp, NamesTenDifferencesAtMostAndFindsAnyCase) {
  BrokenModSearch search = *BrokenModSearch::Start(SuspectsOf(14));
  std::vector<ModEntry> mods;
  for (int i = 0; i < 14; ++i) mods.push_back({L"MOD_" + std::to_wstring(i), kModActive});
  const InstalledMods installed(mods);
  const std::vector<SetUpDifference> differences = DifferencesFromTest(search, installed);
  ASSERT_EQ(differences.size(), 14u);
  const std::wstring text = DifferencesText(search, differences);
  EXPECT_NE(text.find(L"\"Mod 9\" is on; the test has it off.\nand 4 more"), std::wstring::npos)
      << WideToUtf8(text);
  EXPECT_EQ(text.find(L"Mod 10"), std::wstring::npos);
  EXPECT_EQ(SwitchesToSetUp(search, installed).disable.front(), L"MOD_0");
}

}  // namespace
}  // namespace tolvane
