#include "library/mod_placement.h"

#include <gtest/gtest.h>

#include <set>

#include "library/file_system_faults.h"
#include "library/platform/file_system.h"
#include "support/temp_folder.h"
#include "support/test_recycle_bin.h"

namespace tolvane {
namespace {

// The real move, except that the chosen calls (counted from 1) fail.
FolderMove FailingMove(std::set<int> failingCalls, int& calls) {
  return [failingCalls, &calls](const std::wstring& from, const std::wstring& to) {
    return failingCalls.count(++calls) == 0 && MoveWithoutReplacing(from, to);
  };
}

// An installed copy in Mods and a new one staged in TempMods, and a Recycle
// Bin for the replaced copy.
struct Scene {
  Scene() {
    temp.WriteFile("Mods/Ships/version.txt", "old");
    temp.WriteFile("Mods/Ships/saves/slot1", "progress");
    temp.WriteFile("TempMods/Ships/version.txt", "new");
  }
  ReplaceResult Replace(const FolderMove& move) {
    return ReplaceInstalledCopy(temp.Path("TempMods/Ships"), temp.Path("Mods"), L"Ships", roots, move);
  }
  void ExpectOldCopyAt(const std::string& folder) const { ExpectOldCopyIn(temp.root() / folder); }
  void ExpectOldCopyInTheBin() const { ExpectOldCopyIn(bin.Files() / "Ships (previous)"); }
  static void ExpectOldCopyIn(const std::filesystem::path& folder) {
    EXPECT_EQ(testing::ReadFileAt(folder / "version.txt"), "old");
    EXPECT_EQ(testing::ReadFileAt(folder / "saves" / "slot1"), "progress");
  }

  const testing::TestRecycleBin bin{testing::TestRecycleBin::Start::kTrash};
  testing::TempFolder temp;
  ModRoots roots{temp.Path("Mods"), temp.Path("inactivemods")};
};

using Strings = std::vector<std::string>;

TEST(ReplaceInstalledCopy, NeverLosesTheInstalledCopy) {
  struct Case {
    const char* name;
    std::set<int> failingCalls;  // 1: setting the copy aside, 2: moving the new one in, 3: putting it back
    bool binRefuses;
    Replacement result;
    const char* oldCopyAt;  // where the old copy lies afterwards; nullptr: in the Recycle Bin
  };
  const Case cases[] = {
      {"everything succeeds", {}, false, Replacement::kReplaced, nullptr},
      {"the bin refuses the replaced copy", {}, true, Replacement::kReplacedCopyKept,
       "inactivemods/Ships (previous)"},
      {"the copy cannot be set aside", {1}, false, Replacement::kNotSetAside, "Mods/Ships"},
      {"the new folder cannot move in", {2}, false, Replacement::kNotMovedIn, "Mods/Ships"},
      {"neither the new folder nor the copy can move in",
       {2, 3},
       false,
       Replacement::kNotMovedIn,
       "inactivemods/Ships (previous)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    const ScopedFileSystemFaults faults({{}, c.binRefuses});
    int calls = 0;
    const ReplaceResult result = scene.Replace(FailingMove(c.failingCalls, calls));
    EXPECT_EQ(result.outcome, c.result);
    const testing::TempFolder& t = scene.temp;
    const bool replaced = c.result == Replacement::kReplaced || c.result == Replacement::kReplacedCopyKept;
    if (replaced) {
      EXPECT_EQ(t.ReadFile("Mods/Ships/version.txt"), "new");
      EXPECT_FALSE(t.Exists("Mods/Ships/saves"));
      EXPECT_FALSE(t.Exists("TempMods/Ships"));
    } else {
      EXPECT_EQ(t.ReadFile("TempMods/Ships/version.txt"), "new");  // the caller removes it
    }
    if (c.oldCopyAt) {
      scene.ExpectOldCopyAt(c.oldCopyAt);
    } else {
      scene.ExpectOldCopyInTheBin();
    }
    // Nothing is left aside once the copy went to the bin or was put back.
    const bool leftAside = c.oldCopyAt != nullptr && std::string(c.oldCopyAt).rfind("inactivemods", 0) == 0;
    EXPECT_EQ(t.List("inactivemods"), leftAside ? Strings{"Ships (previous)"} : Strings{});
    if (c.result != Replacement::kNotSetAside) {
      EXPECT_EQ(result.setAside, scene.roots.inactive + L"\\Ships (previous)");
    }
  }
}

TEST(ReplaceInstalledCopy, SetsAsideUnderANameFreeInBothRoots) {
  Scene scene;
  testing::TempFolder& temp = scene.temp;
  temp.WriteFile("inactivemods/Ships (previous)/mine.txt", "a mod of that name");
  temp.MakeFolder("Mods/Ships (previous 2)");
  int calls = 0;
  std::vector<std::wstring> destinations;
  const FolderMove recording = [&](const std::wstring& from, const std::wstring& to) {
    destinations.push_back(to);
    return FailingMove({}, calls)(from, to);
  };
  EXPECT_EQ(scene.Replace(recording).outcome, Replacement::kReplaced);
  ASSERT_FALSE(destinations.empty());
  EXPECT_EQ(destinations[0], scene.roots.inactive + L"\\Ships (previous 3)");
  EXPECT_EQ(temp.ReadFile("inactivemods/Ships (previous)/mine.txt"), "a mod of that name");
  EXPECT_EQ(temp.List("inactivemods"), Strings{"Ships (previous)"});
}

// The program ending between setting the copy aside and moving the new one
// in: the copy waits, whole, as an inactive mod.
TEST(ReplaceInstalledCopy, AnEndBetweenTheStepsLeavesTheCopyAsAnInactiveMod) {
  Scene scene;
  struct ProgramEnded {};
  int calls = 0;
  const FolderMove endingAfterSetAside = [&](const std::wstring& from, const std::wstring& to) {
    if (++calls == 2) throw ProgramEnded{};
    return MoveWithoutReplacing(from, to);
  };
  EXPECT_THROW(scene.Replace(endingAfterSetAside), ProgramEnded);
  scene.ExpectOldCopyAt("inactivemods/Ships (previous)");
  EXPECT_FALSE(scene.temp.Exists("Mods/Ships"));
}

}  // namespace
}  // namespace tolvane
