// Space and Delete on the real mod list, sent as key messages.

#include <gtest/gtest.h>

#include <windows.h>

#include "dialog_harness.h"
#include "library/type_ahead.h"
#include "main_dialog_fixture.h"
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

// Enter pressed on `target`, handled as the dialog's message loop handles
// keys: the dialog's keyboard handling first.
void PressEnter(const CTolvaneDlg& d, HWND target) {
  MSG message{target, WM_KEYDOWN, VK_RETURN, kPress, GetTickCount(), {}};
  if (IsDialogMessageW(d.GetSafeHwnd(), &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

// Enter in the list opens the current row's readme when it shows one and
// does nothing otherwise; it never ends the dialog, nor does Enter on
// another control.
TEST_F(ListKeysTest, EnterOpensTheReadmeAndNeverCloses) {
  MakeMod("inactivemods/Zeppelins", Readme("Zeppelins", "Airships."));
  const INT_PTR result = RunDialog(main, [&](CTolvaneDlg& d) {
    for (const wchar_t* row : {L"Anchors", L"Zeppelins"}) {
      SetFocus(List(d));
      Select(d, row);
      PressEnter(d, List(d));
    }
    SetFocus(d.GetDlgItem(IDC_MOD_SUPPORT));
    PressEnter(d, d.GetDlgItem(IDC_MOD_SUPPORT));
    int rounds = 0;
    PumpUntil([&] { return ++rounds > 20; });
    EXPECT_TRUE(IsWindowVisible(d.GetSafeHwnd()));
  });
  EXPECT_EQ(result, IDCANCEL) << "Enter ended the dialog";
  EXPECT_EQ(dialog.window.shellOpens, std::vector<std::wstring>{GamePathOf(L"inactivemods\\Zeppelins\\readme.html")});
  EXPECT_TRUE(dialog.window.messages.empty());
}

// Typing finds a row by the name it shows: letters typed within a second
// form one prefix, a Space among them is part of it (and switches nothing),
// and after a pause a letter starts a new prefix and a Space switches the
// current mod again.
TEST_F(ListKeysTest, TypingFindsARowByTheNameItShows) {
  MakeMod("inactivemods/Entities", Readme("Arms and Armour", "Blades."));
  const auto type = [](const CTolvaneDlg& d, const std::wstring& text) {
    for (const wchar_t typed : text) {
      if (typed == L' ') Key(d, WM_KEYDOWN, VK_SPACE, kPress);
      SendMessageW(List(d), WM_CHAR, typed, kPress);
    }
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    const std::vector<std::wstring> order{Text(List(d), 0), Text(List(d), 1), Text(List(d), 2), Text(List(d), 3)};
    ASSERT_EQ(order, (std::vector<std::wstring>{L"Anchors", L"Entities", L"Ships", L"Zeppelins"}));
    SetFocus(List(d));
    Select(d, L"Ships");
    Key(d, WM_KEYUP, VK_SHIFT, kPress);
    type(d, L"a");
    EXPECT_EQ(d.m_nCurSel, 0) << "the next row whose name starts so, round the end";
    type(d, L"Rms a");
    EXPECT_EQ(d.m_nCurSel, 1) << "by the readme's name, with a space in the prefix";
    EXPECT_EQ(SendMessageW(List(d), LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(GameExists("inactivemods/Entities")) << "the space switched the mod";
    Sleep(TypeAhead::kPauseMs + 100);
    type(d, L"a");
    EXPECT_EQ(d.m_nCurSel, 0) << "after a pause, a new prefix from the next row";
    Sleep(TypeAhead::kPauseMs + 100);
    type(d, L" ");
    EXPECT_TRUE(GameExists("Mods/Anchors")) << "after a pause, Space switches the current mod";
  });
}

}  // namespace
}  // namespace tolvane::testing
