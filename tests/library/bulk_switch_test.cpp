/*
 * Tests the bulk mod switch, which moves mod folders between Mods and inactivemods below the game
 * folder and returns a WorkOutcome: the mods done, each failure with its words, whether the user
 * stopped it, and an optional error message. Each test lays out a tree with MakeTree, runs the
 * switch against a fake monitor, then compares the resulting tree and outcome. The monitor records
 * the items begun, each progress advance and each poll, and it can answer stop from a chosen poll
 * on. The menu text, the question, the progress label and ModsToSwitch's choice of mods are
 * checked without touching files.
 */
#include "library/bulk_switch.h"

#include <gtest/gtest.h>

#include "library/window_seams.h"
#include "support/fake_work_monitor.h"
#include "support/game_fixture.h"

namespace tolvane {
namespace {

using Tree = std::vector<std::string>;
using Names = std::vector<std::wstring>;
using Progress = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

// The state is the side the mod is on now, so SwitchEachMod moves an Active mod from Mods to
// inactivemods and an Inactive one back.
ModEntry Active(const wchar_t* name) { return {name, kModActive}; }
ModEntry Inactive(const wchar_t* name) { return {name, kModInactive}; }

// A failed line of the outcome: the mod, and what stopped it.
struct Failure {
  // Compared with the failed line's label.
  std::wstring mod;
  const wchar_t* inTheWay;  // "a folder", "a file"; nullptr: the mod's folder could not be moved
  std::wstring path;        // what the words name, below GameFolder
};

// GameFixture supplies `temp`, `dialog` and the InGame and GamePathOf helpers used below.
class BulkSwitchTest : public testing::GameFixture {
 protected:
  // Makes `tree` below GameFolder in `folder`: "A/" a folder, "A" a file
  // holding its own path.
  static void MakeTree(const testing::TempFolder& folder, const Tree& tree) {
    for (const std::string& path : tree) {
      // A trailing slash marks a folder; `path` must not be empty, since back() needs a character.
      if (path.back() == '/') {
        folder.MakeFolder(InGame(path));
      } else {
        folder.WriteFile(InGame(path), path);
      }
    }
  }
  // The words of the switch's own message.
  std::wstring WordsOf(const Failure& failure) const {
    // The null case is the mod whose own folder could not be moved, such as "Gone" below, named by
    // its path in Mods.
    if (failure.inTheWay == nullptr) return L"its folder could not be moved. " + GamePathOf(failure.path);
    // For example, {L"B", L"a folder", L"inactivemods\\B"} reads "a folder of that name is in the
    // way: " followed by GamePathOf of that path.
    return std::wstring(failure.inTheWay) + L" of that name is in the way: " + GamePathOf(failure.path);
  }
  void ExpectFailed(const WorkOutcome& outcome, const std::vector<Failure>& failures) const {
    // ASSERT stops the test before the loop could index past outcome.failed; failures must come in
    // the order the mods were given.
    ASSERT_EQ(outcome.failed.size(), failures.size());
    for (std::size_t i = 0; i < failures.size(); ++i) {
      EXPECT_EQ(outcome.failed[i].label, failures[i].mod);
      EXPECT_EQ(outcome.failed[i].words, WordsOf(failures[i]));
    }
  }

  // Shared by both calls in a test; the cancel test uses its own monitor with stopFromPoll set.
  testing::FakeWorkMonitor monitor;
};

TEST_F(BulkSwitchTest, MovesEachModThatChangesInTheOrderGiven) {
  MakeTree(temp, {"Mods/Alpha/readme.html", "Mods/Beta/", "Mods/Gamma/", "inactivemods/Delta/"});
  const std::vector<ModEntry> shown = {Active(L"Gamma"), Active(L"Alpha"), Inactive(L"Delta"),
                                       Active(L"Beta")};

  // Delta is already inactive, so only Gamma, Alpha and Beta change, and done keeps the order the
  // list shows them in.
  const WorkOutcome outcome = SwitchModsTo(dialog.game, shown, kModInactive, monitor);
  EXPECT_EQ(outcome.done, (Names{L"Gamma", L"Alpha", L"Beta"}));
  EXPECT_TRUE(outcome.failed.empty());
  EXPECT_FALSE(outcome.stopped);
  EXPECT_FALSE(outcome.message);
  EXPECT_TRUE(outcome.select.empty());
  // Mods stays behind even once it is empty.
  EXPECT_EQ(temp.Tree(InGame("")),
            (Tree{"Mods/", "inactivemods/", "inactivemods/Alpha/", "inactivemods/Alpha/readme.html",
                  "inactivemods/Beta/", "inactivemods/Delta/", "inactivemods/Gamma/"}));
  EXPECT_EQ(temp.ReadFile(InGame("inactivemods/Alpha/readme.html")), "Mods/Alpha/readme.html");
  // One item, labelled by SwitchingLabel(3) with " 1/1".
  EXPECT_EQ(monitor.itemsBegun, Names{L"Switching 3 mods 1/1"});
  // Progress starts at 0 of 3 and steps once for each mod handled.
  EXPECT_EQ(monitor.advances, (Progress{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
  // One poll before each mod that changes; none for Delta and none after the last.
  EXPECT_EQ(monitor.polls, 3);

  // Target active moves Beta back, so Mods holds Beta alone.
  const WorkOutcome back = SwitchModsTo(dialog.game, {Inactive(L"Beta")}, kModActive, monitor);
  EXPECT_EQ(back.done, Names{L"Beta"});
  EXPECT_EQ(ListGame("Mods"), std::vector<std::string>{"Beta"});
}

// A mod whose move fails stays where it is; the others go on, and one
// message names each failure in the switch's own words.
TEST_F(BulkSwitchTest, AMoveThatFailsLeavesThatModAndTheMessageNamesIt) {
  struct Case {
    const char* name;
    Tree before;
    std::vector<ModEntry> mods;
    Tree after;
    Names done;
    std::vector<Failure> failed;
    // The message's first line; its verb follows the direction of the failed mods: "disabled",
    // "enabled", or "switched" when failures went both ways.
    const wchar_t* lead;
  };
  const Case cases[] = {
      {"a folder of that name on the other side",
       {"Mods/A/", "Mods/B/file", "Mods/C/", "inactivemods/B/"},
       {Active(L"A"), Active(L"B"), Active(L"C")},
       {"Mods/", "Mods/B/", "Mods/B/file", "inactivemods/", "inactivemods/A/", "inactivemods/B/",
        "inactivemods/C/"},
       {L"A", L"C"},
       {{L"B", L"a folder", L"inactivemods\\B"}},
       L"1 mod could not be disabled."},
      {"a file of another case in Mods",
       {"inactivemods/A/", "inactivemods/B/", "Mods/b"},
       {Inactive(L"A"), Inactive(L"B")},
       {"Mods/", "Mods/A/", "Mods/b", "inactivemods/", "inactivemods/B/"},
       {L"A"},
       {{L"B", L"a file", L"Mods\\B"}},
       L"1 mod could not be enabled."},
      {"a folder gone since the list was made",
       {"Mods/A/", "Mods/C/"},
       {Active(L"A"), Active(L"Gone"), Active(L"C")},
       {"Mods/", "inactivemods/", "inactivemods/A/", "inactivemods/C/"},
       {L"A", L"C"},
       {{L"Gone", nullptr, L"Mods\\Gone"}},
       L"1 mod could not be disabled."},
      {"failures both ways",
       {"Mods/A/", "inactivemods/A/", "inactivemods/B/", "Mods/B/", "inactivemods/C/"},
       {Active(L"A"), Inactive(L"B"), Inactive(L"C")},
       {"Mods/", "Mods/A/", "Mods/B/", "Mods/C/", "inactivemods/", "inactivemods/A/", "inactivemods/B/"},
       {L"C"},
       {{L"A", L"a folder", L"inactivemods\\A"}, {L"B", L"a folder", L"Mods\\B"}},
       L"2 mods could not be switched."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own scratch, and the game folder is pointed into it, so no case sees
    // another's tree.
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    MakeTree(scratch, c.before);
    // SwitchEachMod has no target: every given mod goes to the side it is not on.
    const WorkOutcome outcome = SwitchEachMod(dialog.game, c.mods, monitor);
    EXPECT_EQ(scratch.Tree(InGame("")), c.after);
    EXPECT_EQ(outcome.done, c.done);
    ExpectFailed(outcome, c.failed);
    EXPECT_FALSE(outcome.stopped);
    ASSERT_TRUE(outcome.message);
    std::wstring text = c.lead;
    for (std::size_t i = 0; i < c.failed.size(); ++i) {
      // A blank line follows the lead, then one line per failure as "mod: words".
      text += (i == 0 ? L"\n\n" : L"\n") + c.failed[i].mod + L": " + WordsOf(c.failed[i]);
    }
    EXPECT_EQ(outcome.message->text, text);
    EXPECT_EQ(outcome.message->caption, L"Mods not switched");
    EXPECT_EQ(outcome.message->style, DialogWindow::kOkError);
  }
}

// Cancel is heard between two mods: every mod moved so far stays moved,
// the rest stay where they were, and only failures are told.
TEST_F(BulkSwitchTest, ACancelStopsBetweenTwoMods) {
  struct Case {
    const char* name;
    // The monitor answers stop from this poll on; with one poll before each mod, 3 lets A and B go
    // first.
    int stopFromPoll;
    Tree before;
    Tree after;
    Names done;
    std::vector<Failure> failed;
  };
  const Tree four = {"Mods/A/", "Mods/B/", "Mods/C/", "Mods/D/", "inactivemods/"};
  const Case cases[] = {
      {"before the first",
       1,
       four,
       {"Mods/", "Mods/A/", "Mods/B/", "Mods/C/", "Mods/D/", "inactivemods/"},
       {},
       {}},
      {"half-way",
       3,
       four,
       {"Mods/", "Mods/C/", "Mods/D/", "inactivemods/", "inactivemods/A/", "inactivemods/B/"},
       {L"A", L"B"},
       {}},
      {"after a failure",
       3,
       {"Mods/A/", "Mods/B/", "Mods/C/", "Mods/D/", "inactivemods/A/"},
       {"Mods/", "Mods/A/", "Mods/C/", "Mods/D/", "inactivemods/", "inactivemods/A/", "inactivemods/B/"},
       {L"B"},
       {{L"A", L"a folder", L"inactivemods\\A"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    MakeTree(scratch, c.before);
    testing::FakeWorkMonitor stopping;
    stopping.stopFromPoll = c.stopFromPoll;
    const WorkOutcome outcome =
        SwitchEachMod(dialog.game, {Active(L"A"), Active(L"B"), Active(L"C"), Active(L"D")}, stopping);
    EXPECT_EQ(scratch.Tree(InGame("")), c.after);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_EQ(outcome.done, c.done);
    ExpectFailed(outcome, c.failed);
    // A cancel alone brings no message; only failures do.
    EXPECT_EQ(outcome.message.has_value(), !c.failed.empty());
    // The switch polls no more once it is told to stop.
    EXPECT_EQ(stopping.polls, c.stopFromPoll);
    // The last advance counts the mods handled before the stop, failed ones too: in "after a
    // failure" A fails and B moves, giving 2 of 4.
    EXPECT_EQ(stopping.advances.back(), (std::pair<std::uint64_t, std::uint64_t>(c.stopFromPoll - 1, 4)));
  }
}

TEST_F(BulkSwitchTest, TheMessageNamesTenFailuresThenHowManyMore) {
  std::vector<ModEntry> mods;
  std::wstring lines;
  for (int i = 0; i < 12; ++i) {
    // Names run Mod10 to Mod21.
    const std::string name = "Mod" + std::to_string(10 + i);
    // Each mod is in both folders, so every move meets a folder in the way.
    MakeGameFolder("Mods/" + name);
    MakeGameFolder("inactivemods/" + name);
    mods.push_back({std::wstring(name.begin(), name.end()), kModActive});
    if (i < 10) {
      lines += (i == 0 ? L"\n\n" : L"\n") + mods.back().name + L": " +
               WordsOf({mods.back().name, L"a folder", L"inactivemods\\" + mods.back().name});
    }
  }
  const WorkOutcome outcome = SwitchEachMod(dialog.game, mods, monitor);
  EXPECT_TRUE(outcome.done.empty());
  EXPECT_EQ(outcome.failed.size(), 12u);
  ASSERT_TRUE(outcome.message);
  // The lead counts all 12; only ten are named, then "and 2 more".
  EXPECT_EQ(outcome.message->text, L"12 mods could not be disabled." + lines + L"\nand 2 more");
}

TEST_F(BulkSwitchTest, WithoutTheGameFolderNothingMovesAndEachModSaysWhy) {
  MakeGameFolder("Mods/A");
  // With no documents folder there is no game folder for the switch to work in.
  dialog.folders.documents = std::nullopt;
  // A snapshot of the whole temp tree shows that nothing at all moved.
  const Tree tree = temp.Tree();
  const WorkOutcome outcome = SwitchEachMod(dialog.game, {Active(L"A")}, monitor);
  EXPECT_EQ(temp.Tree(), tree);
  ASSERT_EQ(outcome.failed.size(), 1u);
  EXPECT_EQ(outcome.failed[0].label, L"A");
  EXPECT_EQ(outcome.failed[0].words, L"Tolvane cannot find the game's folder.");
  ASSERT_TRUE(outcome.message);
}

TEST(BulkSwitchTexts, MenuItemsQuestionAndProgress) {
  // The flag picks "all shown" over "all".
  EXPECT_EQ(SwitchAllMenuText(kModActive, true), L"Enable all shown");
  EXPECT_EQ(SwitchAllMenuText(kModInactive, true), L"Disable all shown");
  EXPECT_EQ(SwitchAllMenuText(kModActive, false), L"Enable all");
  EXPECT_EQ(SwitchAllMenuText(kModInactive, false), L"Disable all");

  struct Case {
    ModState target;
    std::size_t count;
    const wchar_t* question;
    const wchar_t* progress;
  };
  for (const Case& c : {Case{kModInactive, 57, L"Disable 57 mods?", L"Switching 57 mods"},
                        Case{kModActive, 3, L"Enable 3 mods?", L"Switching 3 mods"},
                        Case{kModActive, 1, L"Enable 1 mod?", L"Switching 1 mod"}}) {
    const YesNoQuestion question = SwitchAllQuestion(c.target, c.count);
    EXPECT_EQ(question.text, c.question);
    EXPECT_EQ(question.caption, L"Tolvane");
    EXPECT_EQ(question.style, 0x124u);  // MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2
    // The label, like the question, uses "mod" for a count of one.
    EXPECT_EQ(SwitchingLabel(c.count), c.progress);
  }
}

TEST(BulkSwitchTexts, OnlyModsNotInTheTargetWouldChange) {
  // D has state 5, which is neither helper's state.
  const std::vector<ModEntry> shown = {Active(L"A"), Inactive(L"B"), Active(L"C"), {L"D", 5}};
  const auto names = [](const std::vector<ModEntry>& mods) {
    Names result;
    for (const ModEntry& mod : mods) result.push_back(mod.name);
    return result;
  };
  // ModsToSwitch keeps, in order, each entry whose state differs from the target; D is picked only
  // for the active target.
  EXPECT_EQ(names(ModsToSwitch(shown, kModInactive)), (Names{L"A", L"C"}));
  EXPECT_EQ(names(ModsToSwitch(shown, kModActive)), (Names{L"B", L"D"}));
  EXPECT_TRUE(ModsToSwitch({Inactive(L"B")}, kModInactive).empty());
  EXPECT_TRUE(ModsToSwitch({}, kModActive).empty());
}

}  // namespace
}  // namespace tolvane
