// The "Mod sets" button's menu on the real dialog: its items and check
// mark, saving, replacing and deleting a set, a set's file exported and
// imported through the system's file dialogs, and a set's text through the
// clipboard.

#include "ui/dialog/mod_sets_menu.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "library/mod_set_apply.h"
#include "library/mod_set_store.h"
#include "library/mod_set_text.h"
#include "main_dialog_fixture.h"
#include "menu_answerer.h"
#include "mod_list_fixture.h"
#include "ui/win32/clipboard.h"

namespace tolvane::testing {
namespace {

constexpr char kCoopSet[] = "# Orlath mod set\r\n# shared on the forum\r\nSails\r\nShips\r\n";
constexpr unsigned kQuestionStyle = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;

// The menu's fixed items below the sets, by their place after them.
enum AfterSets { kSave, kDelete, kImport, kExport, kCopy, kApplyClipboard };
// The dialog's own items above the sets: "Undo" and "Find a broken mod...".
constexpr int kLeading = 2;

// Answers each set-name dialog with `caption` in turn: records the name it
// offered, then types the next name (nullopt: keeps the offered one) and
// presses OK.
class SetNameAnswerer {
 public:
  SetNameAnswerer(std::wstring caption, std::deque<std::optional<std::wstring>> names)
      : caption_(std::move(caption)), names_(std::move(names)), timer_(SetTimer(nullptr, 0, 50, Poll)) {
    current_ = this;
  }
  SetNameAnswerer(const SetNameAnswerer&) = delete;
  SetNameAnswerer& operator=(const SetNameAnswerer&) = delete;
  ~SetNameAnswerer() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  std::vector<std::wstring> offered;
  std::vector<std::wstring> labels;

 private:
  static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
    SetNameAnswerer* self = current_;
    if (self == nullptr || self->names_.empty()) return;
    const HWND box = FindWindowW(L"#32770", self->caption_.c_str());
    if (box == nullptr || box == self->answered_ || !IsWindowVisible(box)) return;
    self->answered_ = box;
    wchar_t text[256] = {};
    GetDlgItemTextW(box, IDC_SET_NAME, text, 256);
    self->offered.push_back(text);
    GetDlgItemTextW(box, IDC_SET_NAME_LABEL, text, 256);
    self->labels.push_back(text);
    if (self->names_.front()) SetDlgItemTextW(box, IDC_SET_NAME, self->names_.front()->c_str());
    self->names_.pop_front();
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }

  static inline SetNameAnswerer* current_ = nullptr;
  std::wstring caption_;
  std::deque<std::optional<std::wstring>> names_;
  HWND answered_ = nullptr;
  UINT_PTR timer_;
};

// Active Sails and Ships, inactive Anchors.
class ModSetsMenuTest : public ModListTest {
 protected:
  ModSetsMenuTest() {
    MakeMod("inactivemods/Anchors");
    MakeMod("Mods/Ships");
    MakeMod("Mods/Sails");
  }
  static void OpenMenu(CTolvaneDlg& d, const MenuAnswerer&) { Click(d, IDC_MOD_SETS); }
  std::string Place(const char* mod) const {
    if (GameExists(std::string("Mods/") + mod)) return "Mods";
    return GameExists(std::string("inactivemods/") + mod) ? "inactivemods" : "gone";
  }
  std::string SetFile(const char* name) const {
    return temp.ReadFile(InGame(std::string("ModSets/") + name));
  }
  static void PutOnClipboard(const CTolvaneDlg& d, const std::wstring& text) {
    ASSERT_TRUE(win32::WriteClipboardText(d.GetSafeHwnd(), text));
  }
};

// Above the sets, the dialog's own items; below them, the sets' commands.
// Separators read as empty items.
const std::vector<std::wstring> kLeadingItems = {L"Undo", L"&Find a broken mod...", L""};
const std::vector<std::wstring> kFixedItems = {
    L"", L"Save active mods as a set...", L"Delete a set",
    L"", L"Import a set from a file...",  L"Export a set to a file...",
    L"", L"Copy active mods as text",     L"Apply a set from the clipboard"};

std::vector<std::wstring> Joined(std::vector<std::wstring> first, const std::vector<std::wstring>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// The sets in the list's collation (the state folder is none), the one the
// active mods match checked; with none, a greyed line says so and the
// submenus of the sets are greyed.
TEST_F(ModSetsMenuTest, TheMenuListsTheSetsAndChecksTheOneTheActiveModsMatch) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    MenuAnswerer empty(-1);
    OpenMenu(d, empty);
    EXPECT_EQ(empty.texts, Joined(Joined(kLeadingItems, {L"No saved sets"}), kFixedItems));
    EXPECT_EQ(empty.greyed,
              (std::vector<bool>{true, false, true, true, true, false, true, true, false, true, true, false, true}))
        << "separators read as greyed";

    WriteGameFile("ModSets/Co-op.txt", kCoopSet);
    WriteGameFile("ModSets/bare.txt", "# Orlath mod set\r\nAnchors\r\n");
    WriteGameFile("ModSets/Sails & more.txt", "# Orlath mod set\r\nSails\r\n");
    MakeGameFolder("ModSets/.tolvane");
    MenuAnswerer sets(-1);
    OpenMenu(d, sets);
    EXPECT_EQ(sets.texts, Joined(Joined(kLeadingItems, {L"bare", L"Co-op", L"Sails && more"}), kFixedItems));
    EXPECT_EQ(std::vector<bool>(sets.checked.begin() + 3, sets.checked.begin() + 6),
              (std::vector<bool>{false, true, false}));
    for (std::size_t item = kLeadingItems.size(); item + 1 < sets.texts.size(); ++item) {
      EXPECT_EQ(sets.greyed[item], sets.texts[item].empty()) << "only separators and the clipboard's item";
    }
  });
}

// "Apply a set from the clipboard" is there only while the clipboard's text
// begins with the header, and never while mod support is off.
TEST_F(ModSetsMenuTest, TheClipboardItemIsGreyedUnlessItsTextBeginsWithTheHeader) {
  const struct {
    const char* label;
    std::wstring text;
    bool modSupport;
    bool greyed;
  } cases[] = {
      {"a set", L"# Orlath mod set\r\nShips\r\n", true, false},
      {"a set after a mark", L"\xFEFF# Orlath mod set\nShips", true, false},
      {"the header alone", L"# Orlath mod set", true, false},
      {"a set with mod support off", L"# Orlath mod set\r\nShips\r\n", false, true},
      {"the header not first", L"Ships\r\n# Orlath mod set\r\n", true, true},
      {"another header", L"# Orlath mod list\r\nShips\r\n", true, true},
      {"no text", L"", true, true},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      PutOnClipboard(d, c.text);
      EnableWindow(List(d), c.modSupport);
      MenuAnswerer answerer(-1);
      OpenMenu(d, answerer);
      ASSERT_FALSE(answerer.greyed.empty());
      EXPECT_EQ(answerer.greyed.back(), c.greyed);
      EnableWindow(List(d), TRUE);
    }
  });
}

// A name a set cannot have is refused with the reason and asked again; an
// existing name asks before it is replaced, and No asks for a name again.
TEST_F(ModSetsMenuTest, SaveRefusesABadNameAndAsksBeforeReplacing) {
  dialog.window.answers = {IDOK, IDNO, IDYES};
  RunDialog(main, [&](CTolvaneDlg& d) {
    {
      SetNameAnswerer names(L"Save mod set", {L"Co:op", L"Co-op night"});
      MenuAnswerer answerer(kLeading + 1 + kSave);
      OpenMenu(d, answerer);
      EXPECT_EQ(names.offered, (std::vector<std::wstring>{L"", L"Co:op"}));
      EXPECT_EQ(names.labels.front(), L"Set &name");
    }
    EXPECT_EQ(SetFile("Co-op night.txt"), "# Orlath mod set\r\nSails\r\nShips\r\n");
    d.ToggleModState(Row(d, L"Ships"));
    SetNameAnswerer names(L"Save mod set", {L"Co-op night", std::nullopt});
    MenuAnswerer answerer(kLeading + 1 + kSave);
    OpenMenu(d, answerer);
  });
  EXPECT_EQ(SetFile("Co-op night.txt"), "# Orlath mod set\r\nSails\r\n");
  ASSERT_EQ(dialog.window.messages.size(), 3u);
  EXPECT_EQ(dialog.window.messages[0].text, *WhyNotASetName(L"Co:op"));
  EXPECT_EQ(dialog.window.messages[0].style, static_cast<unsigned>(MB_OK | MB_ICONERROR));
  for (const std::size_t replace : {1u, 2u}) {
    EXPECT_EQ(dialog.window.messages[replace].text, ReplaceSetQuestion(L"Co-op night").text);
    EXPECT_EQ(dialog.window.messages[replace].style, kQuestionStyle);
  }
}

// The submenu names the sets; No keeps the file, Yes sends it to the bin.
TEST_F(ModSetsMenuTest, DeleteAsksFirstThenTheSetGoes) {
  WriteGameFile("ModSets/Co-op.txt", kCoopSet);
  WriteGameFile("ModSets/bare.txt", "# Orlath mod set\r\n");
  dialog.window.answers = {IDNO, IDYES};
  RunDialog(main, [&](CTolvaneDlg& d) {
    for (const bool gone : {false, true}) {
      MenuAnswerer answerer(std::vector<int>{kLeading + 2 + kDelete, 1});
      OpenMenu(d, answerer);
      EXPECT_EQ(GameExists("ModSets/Co-op.txt"), !gone);
    }
  });
  EXPECT_TRUE(GameExists("ModSets/bare.txt"));
  ASSERT_EQ(dialog.window.messages.size(), 2u);
  for (const auto& message : dialog.window.messages) {
    EXPECT_EQ(message.text, DeleteSetQuestion(L"Co-op").text);
    EXPECT_EQ(message.style, kQuestionStyle);
  }
}

// Exported through the save dialog, a set's file is its bytes as they
// stand; imported through the open dialog under the name of its file, it
// is a set again, comments and all.
TEST_F(ModSetsMenuTest, ExportAndImportRoundTripThroughTheFileDialogs) {
  WriteGameFile("ModSets/Co-op.txt", kCoopSet);
  const std::wstring shared = temp.Path("Downloads/shared.txt");
  RunDialog(main, [&](CTolvaneDlg& d) {
    DialogAnswerer save(L"Export a mod set", [&](HWND box) { PickInFileDialog(box, shared); });
    MenuAnswerer exporting(std::vector<int>{kLeading + 1 + kExport, 0});
    OpenMenu(d, exporting);
    EXPECT_TRUE(save.answered);
    ASSERT_EQ(temp.ReadFile("Downloads/shared.txt"), kCoopSet);

    DialogAnswerer open(L"Import a mod set", [&](HWND box) { PickInFileDialog(box, shared); });
    SetNameAnswerer names(L"Import mod set", {std::nullopt});
    MenuAnswerer importing(kLeading + 1 + kImport);
    OpenMenu(d, importing);
    EXPECT_TRUE(open.answered);
    EXPECT_EQ(names.offered, (std::vector<std::wstring>{L"shared"}));
  });
  EXPECT_EQ(SetFile("shared.txt"), kCoopSet);
  EXPECT_TRUE(dialog.window.messages.empty());
}

// A file that is no set is refused, naming why and the file, before a name
// is asked; nothing is saved.
TEST_F(ModSetsMenuTest, ImportRefusesAFileThatIsNoSet) {
  temp.WriteFile("Downloads/notes.txt", "Ships\r\nSails\r\n");
  const std::wstring notes = temp.Path("Downloads/notes.txt");
  RunDialog(main, [&](CTolvaneDlg& d) {
    DialogAnswerer open(L"Import a mod set", [&](HWND box) { PickInFileDialog(box, notes); });
    MenuAnswerer importing(kLeading + 1 + kImport);
    OpenMenu(d, importing);
  });
  EXPECT_FALSE(GameExists("ModSets/notes.txt"));
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, RefusalMessage(*ReadModSetFile(notes).refusal, notes));
}

// The active mods' set text goes to the clipboard; a set pasted there is
// applied after its question (No moves nothing), its mods not installed
// named and skipped.
TEST_F(ModSetsMenuTest, ClipboardCopyAndApply) {
  const std::wstring pasted = L"# Orlath mod set\r\nAnchors\r\nHarbour Lights\r\n";
  dialog.window.answers = {IDNO, IDYES};
  std::wstring question;
  RunDialog(main, [&](CTolvaneDlg& d) {
    MenuAnswerer copying(kLeading + 1 + kCopy);
    OpenMenu(d, copying);
    EXPECT_EQ(win32::ReadClipboardText(d.GetSafeHwnd()), L"# Orlath mod set\r\nSails\r\nShips\r\n");

    PutOnClipboard(d, pasted);
    question = ApplyClipboardSetQuestion(PlanModSetOnDisk(dialog.game, ParseModSetText(pasted))).text;
    for (const char* ships : {"Mods", "inactivemods"}) {
      MenuAnswerer applying(kLeading + 1 + kApplyClipboard);
      OpenMenu(d, applying);
      WaitForInstalls(d);
      EXPECT_EQ(Place("Ships"), ships);
    }
    EXPECT_EQ(Rows(List(d)), (std::vector<std::wstring>{L"Anchors*", L"Sails", L"Ships"})) << "one rebuild";
  });
  EXPECT_EQ(Place("Anchors"), "Mods");
  EXPECT_EQ(Place("Sails"), "inactivemods");
  ASSERT_EQ(dialog.window.messages.size(), 2u);
  EXPECT_NE(question.find(L"Harbour Lights"), std::wstring::npos);
  for (const auto& message : dialog.window.messages) {
    EXPECT_EQ(message.text, question);
    EXPECT_EQ(message.style, kQuestionStyle);
  }
}

// A click on a set's name applies it after its question, with the button
// off while the mods move; the menu then checks it.
TEST_F(ModSetsMenuTest, ApplyingASetByItsNameMovesWhatDiffersAndChecksIt) {
  WriteGameFile("ModSets/Harbour.txt", "# Orlath mod set\r\nanchors\r\nShips\r\n");
  RunDialog(main, [&](CTolvaneDlg& d) {
    MenuAnswerer applying(kLeading);
    OpenMenu(d, applying);
    EXPECT_EQ(applying.checked[kLeadingItems.size()], false);
    EXPECT_FALSE(IsWindowEnabled(d.GetDlgItem(IDC_MOD_SETS))) << "off while the set's mods move";
    WaitForInstalls(d);
    EXPECT_TRUE(IsWindowEnabled(d.GetDlgItem(IDC_MOD_SETS)));
    MenuAnswerer after(-1);
    OpenMenu(d, after);
    EXPECT_EQ(after.checked[kLeadingItems.size()], true);
  });
  EXPECT_EQ(Place("Anchors"), "Mods");
  EXPECT_EQ(Place("Ships"), "Mods");
  EXPECT_EQ(Place("Sails"), "inactivemods");
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, L"Apply \"Harbour\"? 1 mod will be enabled and 1 disabled.");
}

// The item a provider gives goes first, above a separator, and runs when
// picked; a provider that gives none leaves the sets first.
TEST_F(ModSetsMenuTest, ALeadingItemGoesAboveTheSetsAndRunsWhenPicked) {
  WriteGameFile("ModSets/Co-op.txt", kCoopSet);
  const ModCatalog catalog;
  int applied = 0;
  ModSetsMenu menu(dialog.game, catalog, [&](const std::wstring&, ModSetPlan) { ++applied; });
  bool offered = true;
  int runs = 0;
  menu.SetLeadingItems([&]() -> std::vector<ModSetsMenu::LeadingItem> {
    if (!offered) return {};
    return {ModSetsMenu::LeadingItem{L"Undo applying \"Co-op\"", true, [&] { ++runs; }}};
  });
  RunDialog(main, [&](CTolvaneDlg& d) {
    MenuAnswerer picking(0);
    menu.Show(d, d.GetDlgItem(IDC_MOD_SETS), dialog.window, true);
    ASSERT_GE(picking.texts.size(), 3u);
    EXPECT_EQ(picking.texts[0], L"Undo applying \"Co-op\"");
    EXPECT_EQ(picking.texts[1], L"");
    EXPECT_EQ(picking.texts[2], L"Co-op");
    offered = false;
    MenuAnswerer without(-1);
    menu.Show(d, d.GetDlgItem(IDC_MOD_SETS), dialog.window, true);
    ASSERT_FALSE(without.texts.empty());
    EXPECT_EQ(without.texts[0], L"Co-op");
  });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(applied, 0);
  EXPECT_TRUE(dialog.window.messages.empty());
}

}  // namespace
}  // namespace tolvane::testing
