/*
 * Checks how a mod set's lines become a plan and how that plan is carried out. Parsed lines go to
 * PlanModSetOnDisk, or to PlanModSet with a given list of installed mods, which sorts them into
 * mods to enable, mods to disable and names not installed. ApplyModSetPlan then moves only those
 * folders and reports through a work monitor that can stop it. The same plan drives the
 * confirmation question, and IsAppliedSet decides the menu's check mark. Fixture tests point the
 * documents folder at a temporary folder, so every move stays inside it.
 */
#include "library/mod_set_apply.h"

#include <gtest/gtest.h>

#include "library/mod_operations.h"
#include "library/mod_set_store.h"
#include "support/fake_work_monitor.h"
#include "support/game_fixture.h"

namespace tolvane {
namespace {

using Names = std::vector<std::wstring>;
using Tree = std::vector<std::string>;

// Keeps the plan's order, so the comparisons check order as well as membership.
Names NamesOf(const std::vector<ModEntry>& mods) {
  Names names;
  for (const ModEntry& mod : mods) names.push_back(mod.name);
  return names;
}

// Prepends the header that every accepted set needs; without it a set is refused, as the end of
// the check-mark test shows.
ParsedModSet SetOf(const std::string& lines) { return ParseModSetBytes("# Orlath mod set\n" + lines); }

class ModSetApplyTest : public testing::GameFixture {
 protected:
  // Each path goes through InGame, so cases name folders below the game folder.
  void MakeFolders(const testing::TempFolder& folder, const std::vector<std::string>& paths) const {
    for (const std::string& path : paths) folder.MakeFolder(InGame(path));
  }
  // Used by tests that do not inspect progress.
  testing::FakeWorkMonitor monitor;
};

TEST_F(ModSetApplyTest, ThePlanMovesOnlyTheFoldersWhoseStateDiffers) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // below GameFolder
    std::string set;                   // the lines below the header
    Names toEnable;
    Names toDisable;
    Names notInstalled;
  };
  // Matching ignores case ("beta" finds Beta), a "# Alpha" line is no entry, so Alpha is disabled,
  // and missing names keep the set's order. Only Mods and inactivemods hold mods: TempMods,
  // ModSets and their contents are reported as not installed.
  const Case cases[] = {
      {"both ways, and missing mods",
       {"Mods/Alpha", "Mods/Beta", "Mods/Gamma", "inactivemods/Delta", "inactivemods/Echo"},
       "beta\nMissing\nDelta\n# Alpha\nZulu\n",
       {L"Delta"},
       {L"Alpha", L"Gamma"},
       {L"Missing", L"Zulu"}},
      {"already applied", {"Mods/Alpha", "inactivemods/Beta"}, "Alpha\n", {}, {}, {}},
      {"an empty set disables every mod", {"Mods/b", "Mods/A", "inactivemods/C"}, "", {}, {L"A", L"b"}, {}},
      {"names in another case",
       {"inactivemods/Caf\xC3\xA9", "inactivemods/ships"},
       "CAF\xC3\x89\nShips\n",
       {L"Caf\u00E9", L"ships"},
       {},
       {}},
      {"a mod in both folders counts as active", {"Mods/Ships", "inactivemods/Ships"}, "Ships\n", {}, {}, {}},
      {"the game's other folders are no mods",
       {"ModSets/.tolvane", "TempMods/Staged", "Mods/A"},
       "ModSets\nTempMods\nStaged\n.tolvane\n",
       {},
       {L"A"},
       {L"ModSets", L"TempMods", L"Staged", L".tolvane"}},
      {"no game folder", {}, "Alpha\n", {}, {}, {L"Alpha"}},
  };
  // A fresh scratch folder per case, with documents pointed at it, keeps the cases' folders apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    MakeFolders(scratch, c.folders);
    // Snapshot taken before planning, to prove below that planning only reads.
    const Tree tree = scratch.Tree();
    const ModSetPlan plan = PlanModSetOnDisk(dialog.game, SetOf(c.set));
    EXPECT_EQ(NamesOf(plan.toEnable), c.toEnable);
    EXPECT_EQ(NamesOf(plan.toDisable), c.toDisable);
    EXPECT_EQ(plan.notInstalled, c.notInstalled);
    // Each planned mod carries the state it has now, not the one it will get.
    for (const ModEntry& mod : plan.toEnable) EXPECT_EQ(mod.state, kModInactive);
    for (const ModEntry& mod : plan.toDisable) EXPECT_EQ(mod.state, kModActive);
    // Moves() yields one entry per folder to enable or disable.
    EXPECT_EQ(NamesOf(plan.Moves()).size(), c.toEnable.size() + c.toDisable.size());
    EXPECT_EQ(scratch.Tree(), tree);  // planning touches nothing
  }
}

// The installed mods of the sizes the question names.
std::vector<ModEntry> Installed(int active, int inactive) {
  // Active mods are On0, On1, and so on, and inactive ones are Off0, Off1, and so on, so a set
  // naming Off folders enables exactly those and disables every On.
  std::vector<ModEntry> mods;
  for (int i = 0; i < active; ++i) mods.push_back({L"On" + std::to_wstring(i), kModActive});
  for (int i = 0; i < inactive; ++i) mods.push_back({L"Off" + std::to_wstring(i), kModInactive});
  return mods;
}

TEST(ModSetQuestion, SaysWhatWillChangeAndWhatIsMissing) {
  // With Installed(40, 12) this enables all 12 Off mods and disables all 40 On mods, giving the
  // numbers in the first case.
  std::string set12;  // the 12 inactive mods, and three that are not installed
  for (int i = 0; i < 12; ++i) set12 += "Off" + std::to_string(i) + "\n";
  struct Case {
    const char* name;
    std::vector<ModEntry> installed;
    std::string set;
    std::wstring text;
  };
  const Case cases[] = {
      {"the example", Installed(40, 12), set12 + "A\nB\nC\n",
       L"Apply \"Co-op night\"? 12 mods will be enabled and 40 disabled.\n\n"
       L"3 mods of this set are not installed: A, B, C"},
      {"one each way", Installed(1, 1), "Off0\n",
       L"Apply \"Co-op night\"? 1 mod will be enabled and 1 disabled."},
      {"only enabled", Installed(0, 2), "Off0\nOff1\nGone\n",
       L"Apply \"Co-op night\"? 2 mods will be enabled.\n\n1 mod of this set is not installed: Gone"},
      {"only disabled", Installed(3, 0), "", L"Apply \"Co-op night\"? 3 mods will be disabled."},
      {"nothing", Installed(1, 0), "On0\n", L"Apply \"Co-op night\"? No mod will change."},
      {"many missing", Installed(0, 0), "M1\nM2\nM3\nM4\nM5\nM6\nM7\nM8\nM9\nM10\nM11\nM12\n",
       L"Apply \"Co-op night\"? No mod will change.\n\n12 mods of this set are not installed: "
       L"M1, M2, M3, M4, M5, M6, M7, M8, M9, M10 and 2 more"},
      {"lines ignored", Installed(0, 0), "../x\n",
       L"Apply \"Co-op night\"? No mod will change.\n\n"
       L"1 line of this set is not a folder name and is ignored: line 2 \"../x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const YesNoQuestion question = ApplySetQuestion(L"Co-op night", PlanModSet(SetOf(c.set), c.installed));
    EXPECT_EQ(question.text, c.text);
    EXPECT_EQ(question.caption, L"Tolvane");
    EXPECT_EQ(question.style, 0x124u);  // Yes/No, No the default
  }
  // The clipboard form has no set name to quote.
  EXPECT_EQ(ApplyClipboardSetQuestion(PlanModSet(SetOf("Off0\n"), Installed(0, 1))).text,
            L"Apply the set from the clipboard? 1 mod will be enabled.");
}

// Only what differs moves; a move that fails leaves its mod and is told the
// bulk switch's way; a Cancel leaves what has moved.
TEST_F(ModSetApplyTest, ApplyingMovesThePlannedFoldersOneAtATime) {
  // The planned set is B, D, E and Missing, so D and E are enabled and A and C disabled; done
  // lists enables before disables.
  struct Case {
    const char* name;
    // Made after planning, so the plan still expects E's move to succeed.
    std::vector<std::string> blockers;  // made after the plan
    std::optional<int> stopFromPoll;
    Tree mods;  // Mods and inactivemods after
    Names done;
    Names failed;
    bool stopped;
  };
  const Case cases[] = {
      {"all move",
       {},
       std::nullopt,
       {"Mods/B/", "Mods/D/", "Mods/E/", "inactivemods/A/", "inactivemods/C/"},
       {L"D", L"E", L"A", L"C"},
       {},
       false},
      {"a folder of that name on the other side",
       {"Mods/E"},
       std::nullopt,
       {"Mods/B/", "Mods/D/", "Mods/E/", "inactivemods/A/", "inactivemods/C/", "inactivemods/E/"},
       {L"D", L"A", L"C"},
       {L"E"},
       false},
      {"a Cancel half-way",
       {},
       3,
       {"Mods/A/", "Mods/B/", "Mods/C/", "Mods/D/", "Mods/E/"},
       {L"D", L"E"},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    MakeFolders(scratch, {"Mods/A", "Mods/B", "Mods/C", "inactivemods/D", "inactivemods/E", "TempMods/X"});
    scratch.WriteFile(InGame("ModSets/Co-op night.txt"), "# Orlath mod set\nB\nD\nE\nMissing\n");
    // Reads the set back from the file just written, the way a saved set is applied.
    const ModSetPlan plan = PlanModSetOnDisk(dialog.game, ReadModSet(dialog.game, L"Co-op night"));
    MakeFolders(scratch, c.blockers);
    testing::FakeWorkMonitor progress;
    progress.stopFromPoll = c.stopFromPoll;
    const WorkOutcome outcome = ApplyModSetPlan(dialog.game, plan, progress);
    Tree mods = scratch.Tree(InGame("Mods"));
    for (std::string& path : mods) path = "Mods/" + path;
    for (const std::string& path : scratch.Tree(InGame("inactivemods")))
      mods.push_back("inactivemods/" + path);
    EXPECT_EQ(mods, c.mods);
    // Staged folders are never moved by applying a set.
    EXPECT_EQ(scratch.Tree(InGame("TempMods")), Tree{"X/"});
    EXPECT_EQ(outcome.done, c.done);
    Names failed;
    for (const WorkLine& line : outcome.failed) failed.push_back(line.label);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(outcome.stopped, c.stopped);
    // A message exists only when some move failed, and names the blocking folder's path.
    EXPECT_EQ(outcome.message.has_value(), !c.failed.empty());
    if (outcome.message) {
      EXPECT_EQ(outcome.message->text,
                L"1 mod could not be enabled.\n\nE: a folder of that name is in the way: " +
                    GamePathOf(L"Mods\\E"));
    }
    // One progress item whatever happens; its count is the plan's four moves, not the number done.
    EXPECT_EQ(progress.itemsBegun, Names{L"Switching 4 mods 1/1"});
  }
}

// Whatever its lines say, a set moves only installed mods' folders, by the
// names the file system gave them: nothing outside Mods and inactivemods
// is touched.
TEST_F(ModSetApplyTest, NothingInASetReachesOutsideTheModFolders) {
  MakeGameFolder("Mods/A");
  MakeGameFolder("inactivemods/B");
  MakeGameFolder("TempMods/Staged");
  temp.MakeFolder("Documents/Other");
  temp.WriteFile("Documents/My Games/Orlath/Prefs.ini", "[Gameplay]\nEnableMods=1\n");
  const std::string lines =
      "..\n../TempMods/Staged\n..\\..\\..\\Other\nC:\\Windows\n/etc\nTempMods\nPrefs.ini\nModSets\n"
      "Mods\ninactivemods\nB/../../TempMods\nb\n";
  // Keeps every path outside the mod folders. The test is a substring match, so any path with a
  // Mods or inactivemods component below some parent is left out.
  const auto outside = [&] {
    Tree tree;
    for (const std::string& path : temp.Tree()) {
      if (path.find("/Mods/") == std::string::npos && path.find("/inactivemods/") == std::string::npos) {
        tree.push_back(path);
      }
    }
    return tree;
  };
  const Tree before = outside();
  const ParsedModSet set = SetOf(lines);
  // Path-like lines are dropped while parsing; the rest stay as written, "b" in lower case.
  EXPECT_EQ(set.mods, (Names{L"TempMods", L"Prefs.ini", L"ModSets", L"Mods", L"inactivemods", L"b"}));
  const ModSetPlan plan = PlanModSetOnDisk(dialog.game, set);
  // Only installed mods move, under their names on disk: "b" moves B. Names such as TempMods or
  // Prefs.ini match no installed mod.
  EXPECT_EQ(NamesOf(plan.Moves()), (Names{L"B", L"A"}));
  const WorkOutcome outcome = ApplyModSetPlan(dialog.game, plan, monitor);
  EXPECT_EQ(outcome.done, (Names{L"B", L"A"}));
  EXPECT_EQ(outside(), before);
  EXPECT_EQ(ListGame("Mods"), std::vector<std::string>{"B"});
  EXPECT_EQ(ListGame("inactivemods"), std::vector<std::string>{"A"});
}

TEST(ModSetCheckMark, ASetIsCheckedWhenApplyingItWouldMoveNothing) {
  // A and B are active and C inactive; the check depends only on this list and the set.
  const std::vector<ModEntry> installed = {{L"A", kModActive}, {L"B", kModActive}, {L"C", kModInactive}};
  struct Case {
    const char* name;
    std::string set;
    bool checked;
  };
  // Checked means the set names exactly the active mods, ignoring order and case; names not
  // installed do not count, and naming the inactive C unchecks it.
  const Case cases[] = {
      {"exactly the active mods", "A\nB\n", true},
      {"in another order and case", "b\na\n", true},
      {"and a mod not installed", "A\nB\nGone\n", true},
      {"one fewer", "A\n", false},
      {"one more", "A\nB\nC\n", false},
      {"none", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsAppliedSet(SetOf(c.set), installed), c.checked);
  }
  EXPECT_FALSE(IsAppliedSet(ParseModSetBytes("A\nB\n"), installed));  // refused: no header
  // An empty set is applied when no mod is active.
  EXPECT_TRUE(IsAppliedSet(SetOf(""), {{L"C", kModInactive}}));
}

TEST_F(ModSetApplyTest, TheMenuListsTheSetsAndChecksTheOneInForce) {
  MakeGameFolder("Mods/Ships");
  MakeGameFolder("inactivemods/Maps");
  WriteGameFile("ModSets/Solo.txt", "# Orlath mod set\nShips\n");
  WriteGameFile("ModSets/co-op.txt", "# Orlath mod set\nShips\nMaps\n");
  WriteGameFile("ModSets/Broken.txt", "Ships\n");
  // Loads the catalog first, since the menu compares sets with the catalog's mods rather than with
  // the disk.
  RefreshModList(dialog.Context(), dialog.curSel);
  const std::vector<ModSetMenuItem> items = ModSetMenuItems(dialog.game, CatalogMods(dialog.catalog));
  // Broken lacks the header and is never checked. co-op also names the inactive Maps. Items are
  // sorted ignoring case.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].name, L"Broken");
  EXPECT_FALSE(items[0].checked);
  EXPECT_EQ(items[1].name, L"co-op");
  EXPECT_FALSE(items[1].checked);
  EXPECT_EQ(items[2].name, L"Solo");
  EXPECT_TRUE(items[2].checked);
}

// Save the active mods, switch three by hand, apply the set: exactly those
// three move back.
TEST_F(ModSetApplyTest, ApplyingASavedSetUndoesTheSwitchesMadeSince) {
  for (const char* mod :
       {"Mods/Alpha", "Mods/Beta", "Mods/Gamma", "inactivemods/Delta", "inactivemods/Echo"}) {
    MakeGameFolder(mod);
  }
  RefreshModList(dialog.Context(), dialog.curSel);
  ASSERT_TRUE(SaveModSet(dialog.game, L"Evening", ActiveModNames(dialog.catalog)).done);
  // Saved sets get the header and Windows line ends, one active mod per line.
  EXPECT_EQ(temp.ReadFile(InGame("ModSets/Evening.txt")), "# Orlath mod set\r\nAlpha\r\nBeta\r\nGamma\r\n");
  // Disables Beta and enables Delta and Echo, leaving the disk three switches away from the set.
  for (const wchar_t* mod : {L"Beta", L"Delta", L"Echo"}) ToggleModState(dialog.Context(), RowOf(mod));
  const ModSetPlan plan = PlanModSetOnDisk(dialog.game, ReadModSet(dialog.game, L"Evening"));
  // The plan finds exactly those three, whatever order they were toggled in.
  EXPECT_EQ(NamesOf(plan.Moves()), (Names{L"Beta", L"Delta", L"Echo"}));
  const WorkOutcome outcome = ApplyModSetPlan(dialog.game, plan, monitor);
  EXPECT_EQ(outcome.done, (Names{L"Beta", L"Delta", L"Echo"}));
  EXPECT_EQ(ListGame("Mods"), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
  EXPECT_EQ(ListGame("inactivemods"), (std::vector<std::string>{"Delta", "Echo"}));
}

}  // namespace
}  // namespace tolvane
