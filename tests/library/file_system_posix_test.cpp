// What only a POSIX file system holds: FIFOs, and names in several case
// variants side by side.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "library/mod_catalog.h"
#include "library/mod_install.h"
#include "library/mod_operations.h"
#include "library/mod_support.h"
#include "library/platform/file_stream.h"
#include "library/platform/file_system.h"
#include "library/platform/profile_ini.h"
#include "library/readme_reader.h"
#include "support/game_fixture.h"
#include "support/zip_writer.h"

namespace tolvane {
namespace {

using Rows = std::vector<std::wstring>;  // "name*" for an active row
using Strings = std::vector<std::string>;

// Opening a FIFO blocks until its other end is opened, so a fault here hangs
// the test: the harness's time limit (the TIMEOUT of every test) turns that
// into a failure.
class FifoTest : public testing::GameFixture {
 protected:
  void MakeFifo(const std::string& relative) {
    temp.MakeFolder(relative.substr(0, relative.rfind('/')));
    ASSERT_EQ(mkfifo((temp.root() / relative).c_str(), 0666), 0);
  }
  bool IsFifo(const std::string& relative) const {
    struct stat info;
    return lstat((temp.root() / relative).c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
  }
};

TEST_F(FifoTest, ReadersTreatItAsMissing) {
  MakeFifo(InGame("Prefs.ini"));
  MakeFifo(InGame("Mods/Ships/readme.html"));
  MakeFifo("Downloads/mod.zip");

  EXPECT_EQ(ReadProfileInteger(L"Gameplay", L"EnableMods", 7, GamePathOf(L"Prefs.ini")), 7);
  dialog.modSupport.state = CheckBoxControl::kChecked;
  ReadModSupport(dialog.Context());
  EXPECT_EQ(dialog.modSupport.state, CheckBoxControl::kUnchecked);
  EXPECT_FALSE(dialog.modList.enabled);

  EXPECT_FALSE(ReadOnlyFile(temp.Path("Downloads/mod.zip")).IsOpen());
  const ModReadmeInfo readme = ReadModReadme(GamePathOf(L"Mods\\Ships"));
  EXPECT_EQ(readme.name, L"");
  EXPECT_EQ(readme.description, L"");
}

TEST_F(FifoTest, TheSwitchWritesNothingAndLeavesIt) {
  MakeFifo(InGame("Prefs.ini"));
  EXPECT_FALSE(WriteProfileValue(L"Gameplay", L"EnableMods", L"1", GamePathOf(L"Prefs.ini")).done);
  dialog.modSupport.state = CheckBoxControl::kChecked;
  dialog.modList.enabled = false;
  SetModSupport(dialog.Context());
  EXPECT_FALSE(dialog.modList.enabled);  // the switch shows what the file holds
  EXPECT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_TRUE(IsFifo(InGame("Prefs.ini")));
  EXPECT_EQ(ListGame(""), std::vector<std::string>{"Prefs.ini"});
}

TEST_F(FifoTest, PickedAsTheArchiveTheInstallFails) {
  MakeFifo("Downloads/mod.zip");
  dialog.window.archiveChoice = temp.Path("Downloads/mod.zip");
  InstallNewMod(dialog.Context(), dialog.curSel, dialog.activateChoice, dialog.monitor);
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].caption, L"No valid mod found");
  EXPECT_EQ(ListGame("Mods"), std::vector<std::string>{});
  EXPECT_TRUE(IsFifo("Downloads/mod.zip"));
}

// Windows sees one folder for every spelling; here "MODS", "Mods" and "mods"
// can all exist. Every spelling must resolve to the same one, the first in
// byte order, whoever spells it.
TEST(CaseVariants, EverySpellingResolvesToTheFirstInByteOrder) {
  testing::TempFolder temp;
  temp.WriteFile("Game/mods/c.txt", "c");
  temp.WriteFile("Game/Mods/b.txt", "b");
  temp.WriteFile("Game/MODS/a.txt", "a");
  for (const wchar_t* spelling : {L"mods", L"Mods", L"MODS", L"mOdS"}) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(spelling)));
    const std::wstring folder = temp.Path("Game") + L"\\" + spelling;
    const std::vector<FolderEntry> entries = ListFolder(folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, L"a.txt");
    EXPECT_TRUE(PathExists(folder + L"\\A.TXT"));

    FolderWriter writer(temp.Path("Game"));
    ASSERT_TRUE(writer.BeginFile({spelling, L"A.txt"}));
    EXPECT_TRUE(writer.CommitFile());
  }
  EXPECT_EQ(temp.List("Game/MODS"), Strings{"a.txt"});
  EXPECT_EQ(temp.List("Game/Mods"), Strings{"b.txt"});
  EXPECT_EQ(temp.List("Game/mods"), Strings{"c.txt"});
}

// Resolution reuses a folder's listing while the folder is unchanged; every
// change, however soon after the listing, shows at the next lookup.
TEST(CaseVariants, AChangedFolderIsListedAgain) {
  testing::TempFolder temp;
  temp.MakeFolder("Game");
  const std::wstring folder = temp.Path("Game");
  for (int round = 0; round < 50; ++round) {
    SCOPED_TRACE(round);
    const std::string name = "Mod" + std::to_string(round);
    const std::wstring asked = folder + L"\\mod" + std::to_wstring(round) + L"\\READ.txt";
    EXPECT_FALSE(PathExists(asked));
    temp.WriteFile("Game/" + name + "/read.txt", "r");
    EXPECT_TRUE(PathExists(asked));
    std::filesystem::remove_all(temp.root() / "Game" / name);
    EXPECT_FALSE(PathExists(asked));
  }
}

// The catalog spells the active folder "mods", the row operations and the
// install "Mods": with both on disk they must still act on one folder.
using CaseVariantsTest = testing::GameFixture;

TEST_F(CaseVariantsTest, CatalogTogglesAndInstallsSeeOneActiveFolder) {
  WriteGameFile("Mods/Alpha/readme.html", "a");
  WriteGameFile("mods/Beta/readme.html", "b");
  MakeGameFolder("inactivemods/Gamma");
  RefreshModList(dialog.Context(), dialog.curSel);
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Alpha*", L"Gamma"}));

  ToggleModState(dialog.Context(), 0);  // Alpha off
  ToggleModState(dialog.Context(), 1);  // Gamma on
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Alpha", L"Gamma*"}));
  EXPECT_EQ(ListGame("Mods"), Strings{"Gamma"});
  EXPECT_EQ(ListGame("inactivemods"), Strings{"Alpha"});

  temp.WriteFile("Downloads/mod.zip", testing::MakeZip({{"Delta/", "", true}, {"Delta/a.txt", "a"}}));
  dialog.window.archiveChoice = temp.Path("Downloads/mod.zip");
  InstallNewMod(dialog.Context(), dialog.curSel, dialog.activateChoice, dialog.monitor);  // answered yes: active
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Alpha", L"Delta*", L"Gamma*"}));
  EXPECT_EQ(ListGame("Mods"), (Strings{"Delta", "Gamma"}));
  EXPECT_EQ(ListGame("mods"), Strings{"Beta"});
}

}  // namespace
}  // namespace tolvane
