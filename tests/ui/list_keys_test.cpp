// Space and Delete on the real mod list, sent as key messages.

#include <gtest/gtest.h>

#include <windows.h>

#include "dialog_harness.h"
#include "mod_list_fixture.h"

namespace tolvane::testing {
namespace {

constexpr LPARAM kPress = 1;
constexpr LPARAM kRepeat = 1 | (LPARAM{1} << 30);

class ListKeysTest : public ModListTest {
 protected:
  ListKeysTest() {
    MakeMod("inactivemods/Anchors");
    MakeMod("Mods/Ships");
    MakeMod("inactivemods/Zeppelins");
  }
  // Makes `text` the list's selection, and so the current row at the next key.
  static void Select(const CTolvaneDlg& d, std::wstring_view text) {
    SendMessageW(List(d), LB_SETCURSEL, Row(d, text), 0);
  }
  static void Key(const CTolvaneDlg& d, UINT message, WPARAM key, LPARAM keyData) {
    SendMessageW(List(d), message, key, keyData);
  }
};

// Space switches the current row's mod as a click on its check box does, on
// the press only.
TEST_F(ListKeysTest, SpaceSwitchesTheCurrentRowOnThePressOnly) {
  const struct {
    const char* label;
    UINT message;
    LPARAM keyData;
    bool active;
  } steps[] = {
      {"auto-repeat", WM_KEYDOWN, kRepeat, false},
      {"release", WM_KEYUP, kPress, false},
      {"press", WM_KEYDOWN, kPress, true},
      {"press again", WM_KEYDOWN, kPress, false},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    Select(d, L"Anchors");
    for (const auto& step : steps) {
      SCOPED_TRACE(step.label);
      Key(d, step.message, VK_SPACE, step.keyData);
      EXPECT_EQ(d.m_nCurSel, Row(d, L"Anchors"));
      EXPECT_EQ(GameExists("Mods/Anchors"), step.active);
      EXPECT_EQ(GameExists("inactivemods/Anchors"), !step.active);
      EXPECT_EQ(SendMessageW(List(d), LB_GETITEMDATA, Row(d, L"Anchors"), 0), step.active ? 1 : 0);
    }
  });
  EXPECT_TRUE(dialog.window.messages.empty());
}

// Delete asks the deletion question for the current row, as the menu does, on the press only,
// and deletes on Yes.
TEST_F(ListKeysTest, DeleteAsksForTheCurrentRowAndDeletesOnYes) {
  dialog.window.answers = {IDNO, IDYES};
  const struct {
    const char* label;
    LPARAM keyData;
    std::size_t questions;
    bool kept;
  } steps[] = {
      {"auto-repeat", kRepeat, 0, true},
      {"press, No", kPress, 1, true},
      {"press, Yes", kPress, 2, false},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    Select(d, L"Zeppelins");
    for (const auto& step : steps) {
      SCOPED_TRACE(step.label);
      Key(d, WM_KEYDOWN, VK_DELETE, step.keyData);
      EXPECT_EQ(dialog.window.messages.size(), step.questions);
      EXPECT_EQ(GameExists("inactivemods/Zeppelins"), step.kept);
    }
    EXPECT_EQ(Row(d, L"Zeppelins"), LB_ERR);
    EXPECT_NE(Row(d, L"Ships"), LB_ERR);
  });
  ASSERT_FALSE(dialog.window.messages.empty());
  EXPECT_EQ(dialog.window.messages[0].caption, L"Delete mod");
  EXPECT_EQ(dialog.window.messages[0].text, L"Delete \"Zeppelins\"?\n\n" +
                                                GamePathOf(L"inactivemods\\Zeppelins") +
                                                L"\n\nIt goes to the Recycle Bin.");
}

}  // namespace
}  // namespace tolvane::testing
