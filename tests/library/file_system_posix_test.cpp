// FIFOs in the place of files that the library opens by name. Opening a FIFO
// blocks until its other end is opened, so a fault here hangs the test: the
// harness's time limit (the TIMEOUT of every test) turns that into a failure.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "library/mod_install.h"
#include "library/mod_support.h"
#include "library/platform/file_stream.h"
#include "library/platform/profile_ini.h"
#include "library/readme_reader.h"
#include "support/game_fixture.h"

namespace tolvane {
namespace {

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
  EXPECT_FALSE(WriteProfileValue(L"Gameplay", L"EnableMods", L"1", GamePathOf(L"Prefs.ini")));
  dialog.modSupport.state = CheckBoxControl::kChecked;
  dialog.modList.enabled = false;
  SetModSupport(dialog.Context());
  EXPECT_TRUE(dialog.modList.enabled);  // the list follows the check box all the same
  EXPECT_TRUE(IsFifo(InGame("Prefs.ini")));
  EXPECT_EQ(ListGame(""), std::vector<std::string>{"Prefs.ini"});
}

TEST_F(FifoTest, PickedAsTheArchiveTheInstallFails) {
  MakeFifo("Downloads/mod.zip");
  dialog.window.archiveChoice = temp.Path("Downloads/mod.zip");
  InstallNewMod(dialog.Context(), dialog.curSel, dialog.activateChoice);
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].caption, L"No valid mod found");
  EXPECT_EQ(ListGame("Mods"), std::vector<std::string>{});
  EXPECT_TRUE(IsFifo("Downloads/mod.zip"));
}

}  // namespace
}  // namespace tolvane
