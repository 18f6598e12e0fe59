#include "library/mod_placement.h"

#include <gtest/gtest.h>

#include "library/platform/file_system.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

// The real move, except that the chosen call (counted from 1) fails.
FolderMove FailingMove(int failingCall, int& calls) {
  return [failingCall, &calls](const std::wstring& from, const std::wstring& to) {
    return ++calls != failingCall && MoveWithoutReplacing(from, to);
  };
}

TEST(ReplaceInstalledCopy, NeverLosesTheInstalledCopy) {
  struct Case {
    const char* name;
    int failingCall;  // 1: setting the copy aside, 2: moving the new one in, 0: none
    const char* installedAfter;
    bool stagedLeft;
  };
  const Case cases[] = {
      {"everything succeeds", 0, "new", false},
      {"the copy cannot be set aside", 1, "old", true},
      {"the new folder cannot move in", 2, "old", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder temp;
    temp.WriteFile("Mods/Ships/version.txt", "old");
    temp.WriteFile("Mods/Ships/saves/slot1", "progress");
    temp.WriteFile("TempMods/Ships/version.txt", "new");
    int calls = 0;
    ReplaceInstalledCopy(temp.Path("TempMods/Ships"), temp.Path("Mods/Ships"), temp.Path("TempMods"),
                         FailingMove(c.failingCall, calls));
    EXPECT_EQ(temp.ReadFile("Mods/Ships/version.txt"), c.installedAfter);
    EXPECT_EQ(temp.Exists("Mods/Ships/saves/slot1"), std::string(c.installedAfter) == "old");
    EXPECT_EQ(temp.Exists("TempMods/Ships"), c.stagedLeft);
    // No set-aside copy is left behind once it was removed or put back.
    EXPECT_EQ(temp.List("TempMods"),
              c.stagedLeft ? std::vector<std::string>{"Ships"} : std::vector<std::string>{});
  }
}

TEST(ReplaceInstalledCopy, SetsAsideUnderAFreeName) {
  testing::TempFolder temp;
  temp.WriteFile("Mods/Ships/version.txt", "old");
  temp.WriteFile("TempMods/Ships/version.txt", "new");
  temp.WriteFile("TempMods/.replaced/other.txt", "from the archive");
  ReplaceInstalledCopy(temp.Path("TempMods/Ships"), temp.Path("Mods/Ships"), temp.Path("TempMods"),
                       MoveWithoutReplacing);
  EXPECT_EQ(temp.ReadFile("Mods/Ships/version.txt"), "new");
  EXPECT_EQ(temp.ReadFile("TempMods/.replaced/other.txt"), "from the archive");
  EXPECT_EQ(temp.List("TempMods"), std::vector<std::string>{".replaced"});
}

}  // namespace
}  // namespace tolvane
