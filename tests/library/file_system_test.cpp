#include "library/platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "library/file_system_faults.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using testing::TempFolder;

std::vector<std::wstring> Names(const std::vector<FolderEntry>& entries) {
  std::vector<std::wstring> names;
  for (const FolderEntry& entry : entries) names.push_back(entry.name + (entry.isFolder ? L"/" : L""));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileSystem, ListsFilesAndFoldersWithoutDotEntries) {
  TempFolder temp;
  temp.MakeFolder("dir/.hidden");
  temp.WriteFile("dir/file.txt", "x");
  temp.WriteFile("dir/noext", "x");
  EXPECT_EQ(Names(ListFolder(temp.Path("dir"))),
            (std::vector<std::wstring>{L".hidden/", L"file.txt", L"noext"}));
  EXPECT_TRUE(ListFolder(temp.Path("missing")).empty());
  EXPECT_TRUE(ListFolder(temp.Path("dir/file.txt")).empty());
}

TEST(FileSystem, NamesResolveWithoutRegardToCase) {
  TempFolder temp;
  temp.MakeFolder("Game/Mods/Ships");
  temp.WriteFile("Game/Prefs.ini", "x");
  EXPECT_TRUE(PathExists(temp.Path() + L"\\game\\mods\\SHIPS"));
  EXPECT_TRUE(PathExists(temp.Path() + L"\\GAME\\prefs.INI"));
  EXPECT_FALSE(PathExists(temp.Path() + L"\\game\\mods\\Boats"));
  EXPECT_EQ(Names(ListFolder(temp.Path() + L"\\game\\MODS")), std::vector<std::wstring>{L"Ships/"});
}

TEST(FileSystem, DoubledSeparatorCountsAsOne) {
  TempFolder temp;
  temp.MakeFolder("Game/Mods");
  EXPECT_TRUE(PathExists(temp.Path() + L"\\Game\\\\Mods"));
}

TEST(FileSystem, CreateFolderIsOneLevelAndReusesCaseVariants) {
  TempFolder temp;
  temp.MakeFolder("Mods");
  EXPECT_FALSE(CreateFolder(temp.Path() + L"\\mods"));
  EXPECT_EQ(temp.List(), std::vector<std::string>{"Mods"});
  EXPECT_FALSE(CreateFolder(temp.Path() + L"\\a\\b"));
  EXPECT_FALSE(temp.Exists("a"));
  EXPECT_TRUE(CreateFolder(temp.Path() + L"\\inactivemods"));
  EXPECT_TRUE(temp.IsFolder("inactivemods"));
}

TEST(FileSystem, MoveNeverReplaces) {
  struct Case {
    const char* name;
    const char* blocker;  // what stands at the destination
    bool blockerIsFolder;
  };
  const Case cases[] = {
      {"folder", "to/Ships", true},
      {"file", "to/Ships", false},
      {"case variant", "to/SHIPS", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    temp.WriteFile("from/Ships/readme.html", "mod");
    if (c.blockerIsFolder) {
      temp.MakeFolder(c.blocker);
    } else {
      temp.WriteFile(c.blocker, "file");
    }
    EXPECT_FALSE(MoveWithoutReplacing(temp.Path("from/Ships"), temp.Path("to/Ships")));
    EXPECT_EQ(temp.ReadFile("from/Ships/readme.html"), "mod");
  }
}

TEST(FileSystem, MoveCarriesTheWholeFolder) {
  TempFolder temp;
  temp.WriteFile("from/Ships/sub/a.txt", "a");
  temp.MakeFolder("to");
  EXPECT_TRUE(MoveWithoutReplacing(temp.Path("from/Ships"), temp.Path("to/Ships")));
  EXPECT_EQ(temp.ReadFile("to/Ships/sub/a.txt"), "a");
  EXPECT_FALSE(temp.Exists("from/Ships"));
  EXPECT_FALSE(MoveWithoutReplacing(temp.Path("from/Ships"), temp.Path("to/Other")));
}

TEST(FileSystem, DeletionsRemoveOnlyWhatTheyName) {
  TempFolder temp;
  temp.WriteFile("full/a.txt", "a");
  temp.MakeFolder("empty");
  EXPECT_FALSE(DeleteFileAt(temp.Path("empty")));
  EXPECT_FALSE(RemoveEmptyFolder(temp.Path("full")));
  EXPECT_FALSE(RemoveLink(temp.Path("full")));
  EXPECT_TRUE(DeleteFileAt(temp.Path("full/a.txt")));
  EXPECT_TRUE(RemoveEmptyFolder(temp.Path("full")));
  EXPECT_TRUE(RemoveEmptyFolder(temp.Path("empty")));
  EXPECT_TRUE(temp.List().empty());
}

// Wine deletes a file held open and root may delete anything, so tests make
// deletions fail through the faults; either backend honours them.
TEST(FileSystem, DeletionsFailForFilesMadeUndeletable) {
  TempFolder temp;
  temp.WriteFile("a/locked.txt", "locked");
  temp.WriteFile("b/Locked.TXT", "locked too");
  temp.WriteFile("a/free.txt", "free");
  {
    const ScopedFileSystemFaults faults({{L"locked.txt"}});
    EXPECT_FALSE(DeleteFileAt(temp.Path("a/locked.txt")));
    EXPECT_FALSE(DeleteFileAt(temp.Path("b/Locked.TXT")));
    EXPECT_TRUE(DeleteFileAt(temp.Path("a/free.txt")));
    EXPECT_EQ(temp.ReadFile("a/locked.txt"), "locked");
    EXPECT_EQ(temp.ReadFile("b/Locked.TXT"), "locked too");
  }
  EXPECT_TRUE(DeleteFileAt(temp.Path("a/locked.txt")));
  EXPECT_EQ(temp.Tree(), (std::vector<std::string>{"a/", "b/", "b/Locked.TXT"}));
}

}  // namespace
}  // namespace tolvane
