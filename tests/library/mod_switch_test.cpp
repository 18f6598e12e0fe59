/*
 * Checks SwitchModFolder, which moves a mod's folder between the Mods and inactivemods roots below
 * the game folder according to the entry's state, and the two texts that explain a refused move.
 * Each case points the fixture's documents folder into a fresh temporary folder and lays out
 * folders and files there through InGame. It then compares the ModSwitch result, the NotSwitched
 * reason and path, and the folder tree before and after. A move that is refused must leave the
 * tree exactly as it was.
 */
#include "library/mod_switch.h"

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace tolvane {
namespace {

class ModSwitchTest : public testing::GameFixture {};

TEST_F(ModSwitchTest, MovesTheFolderToTheOtherRootMakingItFirst) {
  struct Case {
    const char* name;
    ModState state;    // of "Ships"
    const char* from;  // the mod's folder, below GameFolder
    const char* to;
  };
  // An active mod goes from Mods to inactivemods, and an inactive one the other way; the third
  // case shows that state 7 is handled like kModInactive.
  const Case cases[] = {
      {"disabled, inactivemods made", kModActive, "Mods/Ships", "inactivemods/Ships"},
      {"enabled, Mods made", kModInactive, "inactivemods/Ships", "Mods/Ships"},
      {"any state but 1 is inactive", 7, "inactivemods/Ships", "Mods/Ships"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new TempFolder for each case keeps one case's moved folder from satisfying the next.
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    scratch.WriteFile(InGame(std::string(c.from) + "/readme.html"), "ships");
    const ModSwitch moved = SwitchModFolder(dialog.game, {L"Ships", c.state});
    EXPECT_EQ(moved.result, ModSwitch::Result::kMoved);
    // The source folder must be gone and its file must arrive intact under the other root, so a
    // copy that left the source behind fails.
    EXPECT_FALSE(scratch.Exists(InGame(c.from)));
    EXPECT_EQ(scratch.ReadFile(InGame(std::string(c.to) + "/readme.html")), "ships");
  }
}

TEST_F(ModSwitchTest, AMoveThatFailsChangesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    ModState state;                    // of "Ships"
    std::vector<const char*> folders;  // below GameFolder
    const char* file;                  // also made, when set
    NotSwitched why;                   // its path below GameFolder
    const wchar_t* message;            // without the path
  };
  // The first case finds the blocker in another case (inactivemods/ships) yet reports it spelled
  // as the mod is, inactivemods\Ships. The third has both roots but no Ships folder, so the move
  // itself fails and the source path is reported.
  const Case cases[] = {
      {"a folder in the way",
       kModActive,
       {"Mods/Ships", "inactivemods/ships"},
       nullptr,
       {L"a folder of that name is in the way:", L"inactivemods\\Ships"},
       L"\"Ships\" cannot be disabled: a folder of that name is in the way:"},
      {"a file in the way",
       kModInactive,
       {"inactivemods/Ships", "Mods"},
       "Mods/Ships",
       {L"a file of that name is in the way:", L"Mods\\Ships"},
       L"\"Ships\" cannot be enabled: a file of that name is in the way:"},
      {"the folder gone",
       kModInactive,
       {"inactivemods", "Mods"},
       nullptr,
       {L"its folder could not be moved.", L"inactivemods\\Ships"},
       L"\"Ships\" cannot be enabled: its folder could not be moved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    for (const char* folder : c.folders) scratch.MakeFolder(InGame(folder));
    if (c.file != nullptr) scratch.WriteFile(InGame(c.file), "file");
    // The tree is taken before the call, so a partial move or a newly made root shows up as a
    // difference.
    const std::vector<std::string> tree = scratch.Tree();
    const ModEntry mod = {L"Ships", c.state};
    const ModSwitch moved = SwitchModFolder(dialog.game, mod);
    EXPECT_EQ(moved.result, ModSwitch::Result::kNotMoved);
    EXPECT_EQ(scratch.Tree(), tree);
    EXPECT_EQ(moved.why.reason, c.why.reason);
    EXPECT_EQ(moved.why.path, GamePathOf(c.why.path));
    // The message joins the quoted name, "cannot be enabled" or "disabled" by the state, the
    // reason, a blank line and the full path; NotSwitchedLine is the one-line form, reason then
    // path.
    EXPECT_EQ(NotSwitchedMessage(mod, moved.why), std::wstring(c.message) + L"\n\n" + GamePathOf(c.why.path));
    EXPECT_EQ(NotSwitchedLine(moved.why), c.why.reason + L" " + GamePathOf(c.why.path));
  }
}

// The other root is made as soon as both roots can be named, as the toggle
// has always done; with Documents unresolved nothing is touched.
TEST_F(ModSwitchTest, AnEntryThatNamesNoFolderMovesNothing) {
  // Only Mods exists here; the expected tree below also lists inactivemods, which the call made
  // although the entry names no mod.
  MakeGameFolder("Mods");
  const ModSwitch nameless = SwitchModFolder(dialog.game, {L"", kModActive});
  EXPECT_EQ(nameless.result, ModSwitch::Result::kNamesNothing);
  EXPECT_EQ(temp.Tree(InGame("")), (std::vector<std::string>{"Mods/", "inactivemods/"}));

  // Clearing documents leaves no place for either root, so even a named entry gets kNamesNothing
  // and the whole tree is compared.
  dialog.folders.documents = std::nullopt;
  const std::vector<std::string> tree = temp.Tree();
  EXPECT_EQ(SwitchModFolder(dialog.game, {L"Ships", kModActive}).result, ModSwitch::Result::kNamesNothing);
  EXPECT_EQ(temp.Tree(), tree);
}

}  // namespace
}  // namespace tolvane
