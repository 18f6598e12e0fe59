/*
 * Tests the mod operations against a game folder built under a temporary Documents folder:
 * toggling a mod between Mods and inactivemods, deleting it, and opening its readme, its folder,
 * the game folder or the portal. ModOperationsTest builds on GameFixture, whose dialog holds the
 * list control, the catalog and the current selection, plus a fake window. That window records
 * messages and shell opens, answers questions from preset answers or a default, and can be set to
 * fail shell opens. Most tests lay out files, call Refresh to rebuild the list from disk, and then
 * change the disk behind the catalog or set file system faults. They then call an operation and
 * compare the list, the disk tree and the recorded messages.
 */
#include "library/mod_operations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "library/file_system_faults.h"
#include "library/mod_catalog.h"
#include "support/backend.h"
#include "support/game_fixture.h"
#include "support/symbolic_link.h"
#include "support/test_recycle_bin.h"

namespace tolvane {
namespace {

using Rows = std::vector<std::wstring>;  // "name*" for an active row

// Each file among `paths` (below `base`) still holds its own path, as written.
void ExpectFilesHoldTheirPaths(const testing::TempFolder& folder, const std::string& base,
                               const std::vector<std::string>& paths) {
  // Paths that end in a slash are folders and hold no content, so only files are read. Each file
  // was written with its own relative path as content, so a match shows the file is still there
  // and untouched.
  for (const std::string& path : paths) {
    if (path.back() != '/') {
      EXPECT_EQ(folder.ReadFile(base + path), path);
    }
  }
}

// Expected text of the error shown after a deletion that left files behind; folder is the full
// path of the mod's folder.
std::wstring NotWhollyDeleted(const std::wstring& mod, const std::wstring& folder) {
  return L"\"" + mod + L"\" was not deleted completely: some of its files could not be removed.\n\n" + folder;
}

constexpr unsigned kQuestionStyle = DialogWindow::kYesNoQuestion | DialogWindow::kDefaultNo;  // 0x124
constexpr int kAnswerNo = 7;                                                                  // IDNO

// Expected delete question: the mod's display name, its full folder path, and then whether it goes
// to the bin or is deleted for good.
std::wstring DeletionQuestion(const std::wstring& mod, const std::wstring& folder,
                              const std::wstring& outcome) {
  return L"Delete \"" + mod + L"\"?\n\n" + folder + L"\n\n" + outcome;
}
const std::wstring kToTheBin = L"It goes to the Recycle Bin.";
const std::wstring kForGood = L"It will be deleted for good: there is no Recycle Bin for this folder.";

// One expected message, its text and style; the caption is checked on its own.
struct FakeMessage {
  std::wstring text;
  unsigned style;
};

class ModOperationsTest : public testing::GameFixture {
 protected:
  // Rebuilds the list from disk through the dialog's context, passing dialog.curSel as the
  // selection. Tests call it after laying out files, so that the rows exist.
  void Refresh() { RefreshModList(dialog.Context(), dialog.curSel); }
  // Checks that exactly one message was shown: a toggle failure with the given text, shown as an
  // error with an OK button. If the ASSERT here fails, it ends only this helper and not the
  // calling test.
  void ExpectOnlyNotSwitched(const std::wstring& text) const {
    ASSERT_EQ(dialog.window.messages.size(), 1u);
    EXPECT_EQ(dialog.window.messages[0].text, text);
    EXPECT_EQ(dialog.window.messages[0].caption, L"Mod not switched");
    EXPECT_EQ(dialog.window.messages[0].style, DialogWindow::kOkError);
  }
};

TEST_F(ModOperationsTest, ToggleMovesTheFolderAndFlipsTheRowInPlace) {
  MakeGameFolder("Mods/Alpha");
  WriteGameFile("Mods/Ships/readme.html", "ships");
  Refresh();  // inactivemods does not exist yet
  const int row = RowOf(L"Ships");

  // Disabling moves Mods/Ships to inactivemods/Ships and makes inactivemods on the way. The row
  // flips in place: Ships stays second and loses its star.
  ToggleModState(dialog.Context(), row);
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Alpha*", L"Ships"}));
  EXPECT_EQ(temp.ReadFile(InGame("inactivemods/Ships/readme.html")), "ships");
  EXPECT_FALSE(GameExists("Mods/Ships"));
  EXPECT_EQ(dialog.modList.erasingInvalidations, 1);  // only the rebuild's repaint erased
  EXPECT_EQ(dialog.modList.invalidations, 2);
  EXPECT_TRUE(dialog.window.messages.empty());

  // The same index still names Ships because the row was flipped without reordering the list.
  ToggleModState(dialog.Context(), row);  // and back
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Alpha*", L"Ships*"}));
  EXPECT_EQ(temp.ReadFile(InGame("Mods/Ships/readme.html")), "ships");
  // inactivemods itself stays, now empty.
  EXPECT_EQ(ListGame("inactivemods"), std::vector<std::string>{});
}

TEST_F(ModOperationsTest, ToggleFailsWhenSomethingStandsAtTheDestination) {
  struct Case {
    const char* name;
    const char* mod;      // the row's folder
    const char* blocker;  // made after the rebuild
    bool isFolder;
    const wchar_t* lead;      // the message before the path
    const wchar_t* inTheWay;  // the path it names, below GameFolder
  };
  const wchar_t* const disablingFolder =
      L"\"Ships\" cannot be disabled: a folder of that name is in the way:";
  // In the case-variant case the blocker is made as SHIPS, but the expected path uses the mod's
  // own spelling, Ships. In the last case the mod lives in inactivemods, so enabling it is blocked
  // by Mods/Ships.
  const Case cases[] = {
      {"a folder", "Mods/Ships", "inactivemods/Ships", true, disablingFolder, L"inactivemods\\Ships"},
      {"a file", "Mods/Ships", "inactivemods/Ships", false,
       L"\"Ships\" cannot be disabled: a file of that name is in the way:", L"inactivemods\\Ships"},
      {"a case variant", "Mods/Ships", "inactivemods/SHIPS", true, disablingFolder, L"inactivemods\\Ships"},
      {"a folder in Mods", "inactivemods/Ships", "Mods/Ships", true,
       L"\"Ships\" cannot be enabled: a folder of that name is in the way:", L"Mods\\Ships"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own scratch folder, points the dialog's Documents folder at it and clears
    // the window's record, so cases share no disk state and no messages.
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    dialog.window = {};
    scratch.WriteFile(InGame(std::string(c.mod) + "/readme.html"), "mod");
    // Both roots exist before Refresh, so the blocker made after it is the only thing that
    // changes.
    scratch.MakeFolder(InGame("Mods"));
    scratch.MakeFolder(InGame("inactivemods"));
    Refresh();
    const Rows before = dialog.modList.Describe();
    // The blocker is made after Refresh, so the catalog does not list it and only the toggle runs
    // into it.
    if (c.isFolder) {
      scratch.MakeFolder(InGame(c.blocker));
    } else {
      scratch.WriteFile(InGame(c.blocker), "file");
    }
    // Snapshot of every path below the game folder; the failed toggle must leave it exactly as it
    // is.
    const std::vector<std::string> tree = scratch.Tree(InGame(""));
    ToggleModState(dialog.Context(), 0);
    EXPECT_EQ(dialog.modList.Describe(), before);
    EXPECT_EQ(scratch.Tree(InGame("")), tree);
    EXPECT_EQ(scratch.ReadFile(InGame(std::string(c.mod) + "/readme.html")), "mod");
    // GamePathOf turns a path below the game folder into a full path for the expected message.
    ExpectOnlyNotSwitched(std::wstring(c.lead) + L"\n\n" + GamePathOf(c.inTheWay));
  }
}

// The folder gone since the rebuild, or a root that cannot be made: the
// message names the mod's folder.
TEST_F(ModOperationsTest, ToggleThatCannotMoveTheFolderSaysSoAndChangesNothing) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;                        // made before the rebuild
    std::function<void(const testing::TempFolder&)> change;  // made after it
    const wchar_t* folder;                                   // the mod's, below GameFolder
    const wchar_t* verb;
  };
  // The folder goes away behind the catalog's back.
  const auto removeMod = [](const char* mod) {
    // std::filesystem::remove deletes only a file or an empty folder. The mod folders in these
    // cases are made empty, so the call removes them.
    return [mod](const testing::TempFolder& at) { std::filesystem::remove(at.root() / InGame(mod)); };
  };
  // In the third case inactivemods is a file, so nothing can be moved below it. The message still
  // names the mod's own folder, Mods\Ships, and not the root.
  const Case cases[] = {
      {"an inactive mod's folder removed",
       {"Mods", "inactivemods/Ships"},
       removeMod("inactivemods/Ships"),
       L"inactivemods\\Ships",
       L"enabled"},
      {"an active mod's folder removed",
       {"Mods/Ships", "inactivemods"},
       removeMod("Mods/Ships"),
       L"Mods\\Ships",
       L"disabled"},
      {"inactivemods is a file",
       {"Mods/Ships"},
       [](const testing::TempFolder& scratch) { scratch.WriteFile(InGame("inactivemods"), "file"); },
       L"Mods\\Ships",
       L"disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    dialog.window = {};
    for (const char* folder : c.folders) scratch.MakeFolder(InGame(folder));
    Refresh();
    const Rows before = dialog.modList.Describe();
    c.change(scratch);
    const std::vector<std::string> tree = scratch.Tree(InGame(""));
    ToggleModState(dialog.Context(), 0);
    EXPECT_EQ(dialog.modList.Describe(), before);
    EXPECT_EQ(scratch.Tree(InGame("")), tree);
    ExpectOnlyNotSwitched(std::wstring(L"\"Ships\" cannot be ") + c.verb +
                          L": its folder could not be moved.\n\n" + GamePathOf(c.folder));
  }
}

// The catalog lists a name that fits below its own root; "inactivemods" is
// longer than "Mods", so the name may not fit below it.
TEST_F(ModOperationsTest, ToggleOfANameTooLongForTheOtherRootSaysSo) {
  const std::size_t modsRoot = GamePathOf(L"Mods\\").size();
  // Keeps the name at least 20 characters long: 259 minus at most 239.
  ASSERT_LT(modsRoot, 240u);
  const std::string name(259 - modsRoot, 'n');
  MakeGameFolder("Mods/" + name);
  MakeGameFolder("inactivemods");
  Refresh();
  const std::vector<std::string> tree = temp.Tree(InGame(""));
  ToggleModState(dialog.Context(), 0);
  // Widening byte by byte is enough here because the name is all 'n'.
  const std::wstring wideName(name.begin(), name.end());
  EXPECT_EQ(dialog.modList.Describe(), Rows{wideName + L"*"});
  EXPECT_EQ(temp.Tree(InGame("")), tree);
  ExpectOnlyNotSwitched(L"\"" + wideName + L"\" cannot be disabled: its folder could not be moved.\n\n" +
                        GamePathOf(L"Mods\\" + wideName));
}

TEST_F(ModOperationsTest, RowIndexThatNamesNoRowTouchesNothing) {
  MakeGameFolder("Mods/Ships");
  WriteGameFile("Mods/Ships/readme.html", "x");
  Refresh();
  // Negative indexes and indexes past the single row are all used, and all four operations must
  // ignore each of them.
  for (int row : {-1, -7, 1, 100}) {
    SCOPED_TRACE(row);
    // DeleteMod can write the selection back through its third argument, as other tests show with
    // dialog.curSel. A copy for each row lets the check catch any change.
    int curSel = row;
    ToggleModState(dialog.Context(), row);
    DeleteMod(dialog.Context(), row, curSel);
    OpenModReadme(dialog.Context(), row);
    OpenModFolder(dialog.Context(), row);
    EXPECT_EQ(curSel, row);
  }
  EXPECT_EQ(dialog.modList.Describe(), Rows{L"Ships*"});
  EXPECT_TRUE(dialog.window.messages.empty());
  EXPECT_TRUE(dialog.window.shellOpens.empty());
  EXPECT_TRUE(GameExists("Mods/Ships/readme.html"));
  // No toggle happened, so inactivemods was never made.
  EXPECT_FALSE(GameExists("inactivemods"));
}

TEST_F(ModOperationsTest, DeleteAsksThenRemovesTheWholeTreeAndRebuilds) {
  WriteGameFile("Mods/Alpha/readme.html", "a");
  // Beta holds a dot-folder, nested folders and an empty folder, so the deletion must remove a
  // tree of several kinds.
  WriteGameFile("inactivemods/Beta/.git/objects/ab/cdef", "blob");
  WriteGameFile("inactivemods/Beta/.git/HEAD", "ref");
  WriteGameFile("inactivemods/Beta/data/deep/file.bin", "bin");
  MakeGameFolder("inactivemods/Beta/empty");
  MakeGameFolder("Mods/Gamma");
  Refresh();
  dialog.curSel = RowOf(L"Beta");

  // dialog.curSel is passed both as the row to delete and as the selection to update.
  DeleteMod(dialog.Context(), dialog.curSel, dialog.curSel);
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, DeletionQuestion(L"Beta", GamePathOf(L"inactivemods\\Beta"),
                                                             kForGood));  // no readme: the folder's name
  EXPECT_EQ(dialog.window.messages[0].caption, L"Delete mod");
  EXPECT_EQ(dialog.window.messages[0].style, 0x124u);
  // After the deletion the list is rebuilt. Gamma moves up into row 1, and both curSel and the
  // list control select it.
  EXPECT_FALSE(GameExists("inactivemods/Beta"));
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Alpha*", L"Gamma*"}));
  EXPECT_EQ(dialog.curSel, 1);  // the mod that now stands at the deleted row's place
  EXPECT_EQ(dialog.modList.selected, 1);
}

TEST_F(ModOperationsTest, DeleteOfTheLastRowSelectsTheFirst) {
  for (const char* name : {"Mods/a", "Mods/b", "inactivemods/c"}) MakeGameFolder(name);
  Refresh();
  dialog.curSel = 2;
  // Deleting row 2, the last, leaves two rows. The selection goes to row 0, not to row 1 before
  // the deleted one.
  DeleteMod(dialog.Context(), dialog.curSel, dialog.curSel);
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"a*", L"b*"}));
  EXPECT_EQ(dialog.curSel, 0);
  EXPECT_EQ(dialog.modList.selected, 0);
}

TEST_F(ModOperationsTest, DeleteChangesNothingWithoutAYesOrAFolder) {
  MakeGameFolder("Mods/Ships");
  MakeGameFolder("Mods/Gone");
  Refresh();
  // The fake window answers No, so Ships survives and exactly one message, the question, is
  // recorded.
  dialog.window.defaultAnswer = kAnswerNo;
  DeleteMod(dialog.Context(), RowOf(L"Ships"), dialog.curSel);
  EXPECT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_TRUE(GameExists("Mods/Ships"));

  // Gone's folder is removed from disk after Refresh. With Yes as the default, DeleteMod still
  // asks nothing, as the message count staying at one shows, and the stale row stays.
  std::filesystem::remove(temp.root() / "Documents/My Games/Orlath/Mods/Gone");
  dialog.window.defaultAnswer = DialogWindow::kAnswerYes;
  DeleteMod(dialog.Context(), RowOf(L"Gone"), dialog.curSel);
  EXPECT_EQ(dialog.window.messages.size(), 1u);                       // not asked again
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Gone*", L"Ships*"}));  // the stale row stays
}

TEST_F(ModOperationsTest, DeleteOfARowWithAnEmptyNameNeverTouchesTheRoot) {
  MakeGameFolder("Mods/Ships");
  // The catalog is replaced by one row with an empty folder name, and a matching list entry is
  // added by hand instead of through Refresh. An empty name joined to the Mods root would name the
  // root itself, so the test expects no question and Mods/Ships left intact.
  dialog.catalog.Replace({{{L"", kModActive}, {}}});
  // AddString returns the new item's index, and the item data set on it carries the row's active
  // state.
  dialog.modList.SetItemData(dialog.modList.AddString(L""), kModActive);
  DeleteMod(dialog.Context(), 0, dialog.curSel);
  EXPECT_TRUE(dialog.window.messages.empty());
  EXPECT_TRUE(GameExists("Mods/Ships"));
}

// A nameless row names no mod, so a readme.html lying loose in Mods is not
// its readme.
TEST_F(ModOperationsTest, ReadmeOfARowWithAnEmptyNameOpensNothing) {
  WriteGameFile("Mods/readme.html", "loose");
  dialog.catalog.Replace({{{L"", kModActive}, {}}});
  dialog.modList.SetItemData(dialog.modList.AddString(L""), kModActive);
  OpenModReadme(dialog.Context(), 0);
  EXPECT_TRUE(dialog.window.shellOpens.empty());
}

// Windows refuses to delete a read-only file, even for an administrator; the
// POSIX backend, run as root here, must refuse it too.
TEST_F(ModOperationsTest, DeleteLeavesAReadOnlyFileAndTheFoldersAboveIt) {
  WriteGameFile("Mods/Ships/readme.html", "r");
  WriteGameFile("Mods/Ships/data/locked.txt", "locked");
  WriteGameFile("Mods/Ships/data/loose.txt", "loose");
  WriteGameFile("Mods/Ships/other/a.txt", "a");
  // Only data/locked.txt is read-only. Everything else is removed, and data stays only because it
  // still holds that file.
  temp.SetReadOnly(InGame("Mods/Ships/data/locked.txt"), true);
  Refresh();

  DeleteMod(dialog.Context(), 0, dialog.curSel);
  ASSERT_EQ(dialog.window.messages.size(), 2u);  // the question, then what stayed
  EXPECT_EQ(dialog.window.messages[1].text, NotWhollyDeleted(L"Ships", GamePathOf(L"Mods\\Ships")));
  EXPECT_EQ(ListGame("Mods/Ships"), std::vector<std::string>{"data"});
  EXPECT_EQ(ListGame("Mods/Ships/data"), std::vector<std::string>{"locked.txt"});
  // Files remain, so the rebuild lists Ships again.
  EXPECT_EQ(dialog.modList.Describe(), Rows{L"Ships*"});
  temp.SetReadOnly(InGame("Mods/Ships/data/locked.txt"), false);  // for the clean-up
}

// A file held open or denied to the user stays, with the folders above it:
// the mod is listed again, and the player is told so once.
TEST_F(ModOperationsTest, ADeletionThatLeavesFilesBehindSaysSo) {
  struct Case {
    const char* name;
    std::vector<std::wstring> undeletable;
    std::vector<std::string> left;  // in Mods/Ships
  };
  const Case cases[] = {
      {"a file at the mod's top", {L"readme.html"}, {"readme.html"}},
      {"a file deep inside", {L"locked.bin"}, {"data/", "data/deep/", "data/deep/locked.bin"}},
      {"a file in a dot-folder", {L"HEAD"}, {".git/", ".git/HEAD"}},
      {"two files", {L"HEAD", L"loose.txt"}, {".git/", ".git/HEAD", "data/", "data/loose.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    dialog.window = {};
    scratch.MakeFolder(InGame("Mods/Alpha"));
    scratch.MakeFolder(InGame("Mods/Zulu"));
    // Each file's content is its path below Mods/Ships, the form ExpectFilesHoldTheirPaths checks.
    for (const char* file : {"readme.html", "data/deep/locked.bin", "data/loose.txt", ".git/HEAD"}) {
      scratch.WriteFile(InGame(std::string("Mods/Ships/") + file), file);
    }
    Refresh();
    dialog.curSel = RowOf(L"Ships");
    {
      // For as long as it lives, the scoped faults make deleting files of these names fail. The
      // inner block ends them before the disk is inspected.
      const ScopedFileSystemFaults faults({c.undeletable});
      DeleteMod(dialog.Context(), dialog.curSel, dialog.curSel);
    }
    ASSERT_EQ(dialog.window.messages.size(), 2u);
    EXPECT_EQ(dialog.window.messages[1].text, NotWhollyDeleted(L"Ships", GamePathOf(L"Mods\\Ships")));
    EXPECT_EQ(dialog.window.messages[1].caption, L"Delete mod");
    EXPECT_EQ(dialog.window.messages[1].style, DialogWindow::kOkError);
    // Only the undeletable files and the folders holding them remain. In the two-files case, HEAD
    // and loose.txt stay with .git/ and data/, while data/deep/ is emptied and removed.
    EXPECT_EQ(scratch.Tree(InGame("Mods/Ships")), c.left);
    ExpectFilesHoldTheirPaths(scratch, InGame("Mods/Ships/"), c.left);
    EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Alpha*", L"Ships*", L"Zulu*"}));
    // Ships is listed again at row 1, and the selection stays on it.
    EXPECT_EQ(dialog.curSel, 1);
  }
}

// Without a bin, the question says the mod goes for good, naming it as the
// list does; a Yes deletes it, a No keeps it.
TEST_F(ModOperationsTest, DeleteWithoutARecycleBinSaysItIsForGood) {
  for (const int answer : {kAnswerNo, DialogWindow::kAnswerYes}) {
    SCOPED_TRACE(answer);
    // The bin starts as kNoTrash. The question must promise deletion for good, and the final check
    // confirms no trash folder was made after either answer.
    const testing::TestRecycleBin bin(testing::TestRecycleBin::Start::kNoTrash);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    dialog.window = {};
    dialog.window.defaultAnswer = answer;
    scratch.WriteFile(InGame("Mods/Arms/readme.html"), "<h1>Arms & Armour</h1><p>Plate.</p>");
    scratch.WriteFile(InGame("Mods/Arms/data/ships.txt"), "ships");
    scratch.MakeFolder(InGame("Mods/Alpha"));
    Refresh();
    DeleteMod(dialog.Context(), RowOf(L"Arms"), dialog.curSel);
    ASSERT_EQ(dialog.window.messages.size(), 1u);
    // The question names the mod by its readme's heading, Arms & Armour, and not by its folder,
    // Arms.
    EXPECT_EQ(dialog.window.messages[0].text,
              DeletionQuestion(L"Arms & Armour", GamePathOf(L"Mods\\Arms"), kForGood));
    EXPECT_EQ(dialog.window.messages[0].style, kQuestionStyle);
    const bool kept = answer == kAnswerNo;
    EXPECT_EQ(scratch.Exists(InGame("Mods/Arms/data/ships.txt")), kept);
    EXPECT_EQ(dialog.modList.Describe(), kept ? (Rows{L"Alpha*", L"Arms*"}) : Rows{L"Alpha*"});
    EXPECT_FALSE(std::filesystem::exists(bin.Trash()));
  }
}

// Under Wine, in a process of its own (CMakeLists.txt, APART), which has a
// bin from its first deletion on.
class DeleteToRecycleBinTest : public ModOperationsTest {};

// The question promises the bin, which takes the mod whole. Where it then
// refuses, nothing is deleted until a second question's Yes; a No to either
// keeps the mod whole.
TEST_F(DeleteToRecycleBinTest, TheBinTakesTheModOrASecondYesDeletesIt) {
  using Paths = std::vector<std::string>;
  const Paths mod = {".git/", ".git/HEAD", "data/", "data/deep/", "data/deep/locked.bin", "readme.html"};
  constexpr int kYes = DialogWindow::kAnswerYes;
  // Kinds of message expected: the first question, the second question after the bin refuses, and
  // the report that files stayed.
  enum Asked { kFirst, kSecond, kNotWhole };
  struct Case {
    const char* name;
    bool refuse;
    std::vector<std::wstring> undeletable;
    std::vector<int> answers;
    bool recycled;
    Paths left;  // in Mods/Recycled Ships
    std::vector<Asked> asked;
  };
  // In the fourth case the bin refuses, and the second Yes starts a deletion. locked.bin stays
  // with data/ and data/deep/, and a third message reports it. When the player says No the whole
  // mod stays and only the first question is asked.
  const Case cases[] = {
      {"the bin takes it", false, {}, {kYes}, true, {}, {kFirst}},
      {"the bin refuses, and a second Yes deletes it", true, {}, {kYes, kYes}, false, {}, {kFirst, kSecond}},
      {"the bin refuses, and a second No keeps it",
       true,
       {},
       {kYes, kAnswerNo},
       false,
       mod,
       {kFirst, kSecond}},
      {"the bin refuses, and a file stays",
       true,
       {L"locked.bin"},
       {kYes, kYes},
       false,
       {"data/", "data/deep/", "data/deep/locked.bin"},
       {kFirst, kSecond, kNotWhole}},
      {"the player says No", false, {}, {kAnswerNo}, false, mod, {kFirst}},
  };
  const std::string readme = "<h1>Arms & Armour</h1>";
  // The readme holds the heading that names the mod; every other file holds its own path.
  const auto contentOf = [&](const std::string& path) { return path == "readme.html" ? readme : path; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TestRecycleBin bin(testing::TestRecycleBin::Start::kTrash);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    dialog.window = {};
    dialog.window.answers = c.answers;
    dialog.window.defaultAnswer = kAnswerNo;
    scratch.MakeFolder(InGame("Mods/Alpha"));
    scratch.MakeFolder(InGame("Mods/Zulu"));
    for (const std::string& path : mod) {
      const std::string inGame = InGame("Mods/Recycled Ships/" + path);
      // Paths that end in a slash become folders, and the rest become files.
      path.back() == '/' ? scratch.MakeFolder(inGame) : scratch.WriteFile(inGame, contentOf(path));
    }
    Refresh();
    dialog.curSel = RowOf(L"Recycled Ships");
    {
      FileSystemFaults faults{c.undeletable};
      // refuseRecycling makes the bin refuse the folder; the undeletable names still apply to a
      // deletion for good.
      faults.refuseRecycling = c.refuse;
      const ScopedFileSystemFaults inForce(faults);
      DeleteMod(dialog.Context(), dialog.curSel, dialog.curSel);
    }
    EXPECT_EQ(scratch.Tree(InGame("Mods/Recycled Ships")), c.left);
    std::map<std::string, std::string> expectedFiles;  // in the bin, or still in place
    // The expected files are the whole mod when it went to the bin, and otherwise only what is
    // left in place.
    for (const std::string& path : c.recycled ? mod : c.left) {
      if (path.back() != '/') expectedFiles[path] = contentOf(path);
    }
    EXPECT_EQ(testing::FilesBelow(c.recycled ? bin.Files() / "Recycled Ships"
                                             : scratch.root() / InGame("Mods/Recycled Ships")),
              expectedFiles);
    // Below the bin's files there is the Recycled Ships folder itself plus the mod's six paths,
    // hence mod.size() + 1. When nothing was recycled, the bin is empty.
    EXPECT_EQ(testing::TreeBelow(bin.Files()).size(), c.recycled ? mod.size() + 1 : 0u);
    // The mod is listed again exactly when something remains in its folder.
    const bool listed = !c.left.empty();
    const Rows rows = listed ? Rows{L"Alpha*", L"Recycled Ships*", L"Zulu*"} : Rows{L"Alpha*", L"Zulu*"};
    EXPECT_EQ(dialog.modList.Describe(), rows);
    ASSERT_EQ(dialog.window.messages.size(), c.asked.size());
    const std::wstring folder = GamePathOf(L"Mods\\Recycled Ships");
    // The report in kNotWhole names the folder, Recycled Ships, while both questions use the
    // readme's name.
    const std::map<Asked, FakeMessage> expected = {
        {kFirst, {DeletionQuestion(L"Arms & Armour", folder, kToTheBin), kQuestionStyle}},
        {kSecond, {L"The Recycle Bin cannot take \"Arms & Armour\". Delete it for good?", kQuestionStyle}},
        {kNotWhole, {NotWhollyDeleted(L"Recycled Ships", folder), DialogWindow::kOkError}},
    };
    for (std::size_t i = 0; i < c.asked.size(); ++i) {
      const FakeMessage& wanted = expected.at(c.asked[i]);
      EXPECT_EQ(dialog.window.messages[i].text, wanted.text) << i;
      EXPECT_EQ(dialog.window.messages[i].style, wanted.style) << i;
      EXPECT_EQ(dialog.window.messages[i].caption, L"Delete mod") << i;
    }
  }
}

TEST_F(ModOperationsTest, DeleteFolderTreeSaysWhetherTheFolderIsGone) {
  struct Case {
    const char* name;
    std::vector<std::wstring> undeletable;
    bool gone;
    std::vector<std::string> left;  // below the temporary folder
  };
  // A.TXT blocks a.txt, so undeletable names match whatever their case. In every case .hidden and
  // its file are removed.
  const Case cases[] = {
      {"everything removable", {}, true, {}},
      {"a file that stays", {L"b.txt"}, false, {"tree/", "tree/sub/", "tree/sub/b.txt"}},
      {"a file that stays, named in another case", {L"A.TXT"}, false, {"tree/", "tree/a.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    scratch.WriteFile("tree/a.txt", "tree/a.txt");
    scratch.WriteFile("tree/sub/b.txt", "tree/sub/b.txt");
    scratch.WriteFile("tree/.hidden/c.txt", "c");
    const ScopedFileSystemFaults faults({c.undeletable});
    // DeleteFolderTree returns true only when the folder is gone.
    EXPECT_EQ(DeleteFolderTree(scratch.Path("tree")), c.gone);
    EXPECT_EQ(scratch.Tree(), c.left);
    ExpectFilesHoldTheirPaths(scratch, "", c.left);
  }
}

// Relative paths let the test build paths on either side of the 10-character
// limit.
TEST_F(ModOperationsTest, DeleteFolderTreeRefusesPathsShorterThanTenCharacters) {
  // The working folder is switched to the temporary root so that relative paths resolve below it.
  // It is restored before the checks, which use temp's own paths.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(temp.root());
  temp.WriteFile("tree/abc/f.txt", "x");
  temp.WriteFile("tree/abcd/f.txt", "x");
  temp.WriteFile("tree/abcde/f.txt", "x");
  EXPECT_FALSE(DeleteFolderTree(L"tree\\abc"));   // 8 characters
  EXPECT_FALSE(DeleteFolderTree(L"tree\\abcd"));  // 9 characters
  EXPECT_TRUE(DeleteFolderTree(L"tree\\abcde"));  // 10 characters
  std::filesystem::current_path(previous);
  EXPECT_TRUE(temp.Exists("tree/abc/f.txt"));
  EXPECT_TRUE(temp.Exists("tree/abcd/f.txt"));
  EXPECT_FALSE(temp.Exists("tree/abcde"));
}

TEST_F(ModOperationsTest, DeleteFolderTreeOfAFileOrNothingRemovesNothing) {
  temp.WriteFile("somefile.txt", "x");
  // A file path returns false and leaves the file. A path where nothing stands returns true,
  // because nothing is left there.
  EXPECT_FALSE(DeleteFolderTree(temp.Path("somefile.txt")));   // it stays
  EXPECT_TRUE(DeleteFolderTree(temp.Path("missing-folder")));  // nothing stands there
  EXPECT_EQ(temp.ReadFile("somefile.txt"), "x");
}

// Links are followed by enumeration; deleting through one would reach
// outside the tree. Natively the links go and so do the folders that held
// them. Under Wine no Win32 call can remove a Linux link (each reaches what
// it leads to instead): the links stay, and with them the folders above.
TEST_F(ModOperationsTest, DeleteFolderTreeRemovesLinksNotWhatTheyLeadTo) {
  testing::SymbolicLinks links;
  temp.WriteFile("outside/precious.txt", "keep");
  temp.WriteFile("outside/sub/deep.txt", "keep");
  temp.MakeFolder("empty");
  temp.WriteFile("mod/inner.txt", "x");
  temp.WriteFile("mod/sub/inner.txt", "x");
  // If the first link cannot be made, the test is skipped instead of failed.
  if (!links.Make("../outside", temp.root() / "mod/link")) GTEST_SKIP() << "links cannot be made here";
  ASSERT_TRUE(links.Make("../../outside/precious.txt", temp.root() / "mod/sub/filelink"));
  ASSERT_TRUE(links.Make("../empty", temp.root() / "mod/emptylink"));
  // toplink and topemptylink are links passed to DeleteFolderTree directly rather than found
  // inside a tree.
  ASSERT_TRUE(links.Make("outside", temp.root() / "toplink"));
  ASSERT_TRUE(links.Make("empty", temp.root() / "topemptylink"));

  // On the POSIX backend the links, and the folders that held them, are removed, and each call
  // returns true. Otherwise the links stay, with the folders above them, and each call returns
  // false.
  const bool linksGo = testing::PosixBackend();
  EXPECT_EQ(DeleteFolderTree(temp.Path("mod")), linksGo);
  EXPECT_EQ(DeleteFolderTree(temp.Path("toplink")), linksGo);
  EXPECT_EQ(DeleteFolderTree(temp.Path("topemptylink")), linksGo);
  // Whatever the backend, every target keeps its files, and the empty folder stays.
  EXPECT_EQ(temp.Tree("outside"), (std::vector<std::string>{"precious.txt", "sub/", "sub/deep.txt"}));
  EXPECT_EQ(temp.ReadFile("outside/precious.txt"), "keep");
  EXPECT_TRUE(temp.IsFolder("empty"));
  EXPECT_EQ(temp.Exists("toplink"), !linksGo);
  EXPECT_EQ(temp.Exists("topemptylink"), !linksGo);
  using Names = std::vector<std::string>;
  EXPECT_EQ(temp.List("mod"), (linksGo ? Names{} : Names{"emptylink", "link", "sub"}));
  EXPECT_EQ(temp.List("mod/sub"), (linksGo ? Names{} : Names{"filelink"}));
}

TEST_F(ModOperationsTest, OpensReadmeFolderAndPortalThroughTheShell) {
  WriteGameFile("inactivemods/Ships/readme.html", "x");
  MakeGameFolder("Mods/Bare");
  Refresh();
  OpenModReadme(dialog.Context(), RowOf(L"Bare"));  // no readme: nothing happens
  OpenModReadme(dialog.Context(), RowOf(L"Ships"));
  OpenModFolder(dialog.Context(), RowOf(L"Bare"));
  OpenModFolder(dialog.Context(), RowOf(L"Ships"));
  OpenGameFolder(dialog.Context());
  OpenModPortal(dialog.Context());
  const std::wstring portal(kModPortalAddress);
  // Shell opens are recorded in call order. Bare has no readme, so there are five targets: Ships'
  // readme, Bare's folder, Ships' folder, the game folder and the portal.
  EXPECT_EQ(dialog.window.shellOpens,
            (Rows{GamePathOf(L"inactivemods\\Ships\\readme.html"), GamePathOf(L"Mods\\Bare"),
                  GamePathOf(L"inactivemods\\Ships"), GameFolderPath(), portal}));
  EXPECT_EQ(portal.rfind(L"https://", 0), 0u);
  EXPECT_NE(portal.find(L"/mods/manager"), std::wstring::npos);
  EXPECT_TRUE(dialog.window.messages.empty());
}

TEST_F(ModOperationsTest, AShellRequestThatFailsIsShownOnce) {
  WriteGameFile("Mods/Ships/readme.html", "x");
  Refresh();
  const std::wstring readme = GamePathOf(L"Mods\\Ships\\readme.html");
  const std::wstring portal(kModPortalAddress);
  // The reason the fake shell fails with; the expected message adds it after the target, following
  // a blank line.
  const std::wstring reason = L"No application is associated with the specified file for this operation.";
  struct Case {
    const char* name;
    std::function<void()> open;
    std::wstring target;
    std::wstring reason;
    std::wstring text;
  };
  // The last case has an empty reason, and its message ends at the target with no blank line after
  // it.
  const Case cases[] = {
      {"readme", [&] { OpenModReadme(dialog.Context(), 0); }, readme, reason,
       L"Tolvane could not open\n\n" + readme + L"\n\n" + reason},
      {"game folder", [&] { OpenGameFolder(dialog.Context()); }, GameFolderPath(), reason,
       L"Tolvane could not open\n\n" + GameFolderPath() + L"\n\n" + reason},
      {"portal", [&] { OpenModPortal(dialog.Context()); }, portal, reason,
       L"Tolvane could not open\n\n" + portal + L"\n\n" + reason},
      {"no words for why", [&] { OpenModPortal(dialog.Context()); }, portal, L"",
       L"Tolvane could not open\n\n" + portal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.window = {};
    dialog.window.shellFailure = c.reason;
    c.open();
    // The failed open is still recorded as an attempt, and exactly one error follows.
    EXPECT_EQ(dialog.window.shellOpens, Rows{c.target});
    ASSERT_EQ(dialog.window.messages.size(), 1u);
    EXPECT_EQ(dialog.window.messages[0].text, c.text);
    EXPECT_EQ(dialog.window.messages[0].caption, L"Cannot open");
    EXPECT_EQ(dialog.window.messages[0].style, DialogWindow::kOkError);
  }
  // No failed open changed anything on disk.
  EXPECT_EQ(temp.Tree(InGame("")),
            (std::vector<std::string>{"Mods/", "Mods/Ships/", "Mods/Ships/readme.html"}));
}

// Before the game has made its folder, "Open Orlath folder" makes it and
// opens it.
TEST_F(ModOperationsTest, OpenGameFolderMakesTheFolderTheGameHasNotMadeYet) {
  // Removing My Games also removes the game folder, so OpenGameFolder must make the folder before
  // it opens it.
  std::filesystem::remove_all(temp.root() / "Documents/My Games");
  OpenGameFolder(dialog.Context());
  EXPECT_EQ(dialog.window.shellOpens, Rows{GameFolderPath()});
  EXPECT_TRUE(temp.IsFolder("Documents/My Games/Orlath"));
  EXPECT_TRUE(dialog.window.messages.empty());
}

TEST_F(ModOperationsTest, UnresolvedDocumentsTouchesNoFile) {
  WriteGameFile("Mods/Ships/readme.html", "x");
  Refresh();
  // With Documents unresolved, toggle, delete, readme and mod-folder opens return without touching
  // the disk or the list. Only OpenGameFolder reports the problem, in one message, and it opens
  // nothing.
  dialog.folders.documents.reset();
  ToggleModState(dialog.Context(), 0);
  DeleteMod(dialog.Context(), 0, dialog.curSel);
  OpenModReadme(dialog.Context(), 0);
  OpenModFolder(dialog.Context(), 0);
  OpenGameFolder(dialog.Context());
  EXPECT_EQ(dialog.modList.Describe(), Rows{L"Ships*"});
  ASSERT_EQ(dialog.window.messages.size(), 1u);  // the game folder cannot be made without Documents
  EXPECT_EQ(dialog.window.messages[0].text, L"Tolvane cannot find your Documents folder.");
  EXPECT_TRUE(dialog.window.shellOpens.empty());
  EXPECT_TRUE(GameExists("Mods/Ships/readme.html"));
  // The toggle never ran, so inactivemods was never made.
  EXPECT_FALSE(GameExists("inactivemods"));
}

}  // namespace
}  // namespace tolvane
