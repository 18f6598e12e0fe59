// The Recycle Bin of the backend built, on a bin of the test's own
// (support/test_recycle_bin.h).

#include "library/platform/recycle_bin.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "library/file_system_faults.h"
#include "library/unicode.h"
#include "support/temp_folder.h"
#include "support/test_recycle_bin.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::FilesBelow;
using testing::TestRecycleBin;
using testing::TreeBelow;
using Files = std::map<std::string, std::string>;
using Paths = std::vector<std::string>;

// The files each folder case writes and FilesBelow compares against; the hidden file two folders
// down makes dot-files and nested folders count, so a lost or changed one fails the comparison.
const Files kModFiles = {
    {"readme.html", "readme"},
    {"data/ships.txt", "ships"},
    {"data/deep/.hidden", "hidden"},
};

// The library's spelling of a UTF-8 path below the temporary folder.
std::wstring PathOf(const testing::TempFolder& temp, const std::string& relative) {
  // Joins with a backslash, as the library's paths do, so the bin is asked with the library's
  // separator rather than the POSIX one.
  return temp.Path() + L"\\" + Utf8ToWide(relative).value();
}

// Paths in files are relative to folder: "Ships" with "data/ships.txt" writes
// "Ships/data/ships.txt".
void WriteFiles(const testing::TempFolder& temp, const std::string& folder, const Files& files) {
  for (const auto& [path, bytes] : files) temp.WriteFile(folder + "/" + path, bytes);
}

TEST(RecycleBin, TakesAFolderOrAFileWhole) {
  struct Case {
    const char* name;
    const char* item;  // u8, below the temporary folder
    bool isFolder;
  };
  const Case cases[] = {
      {"a folder with files, subfolders and an empty one", "Recycled Ships", true},
      {"a name beyond ASCII, with spaces and signs", u8"Schiffe & Segel \u00e4%", true},
      {"a file", "notes.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh bin with its Trash for each case, so each case starts from an empty bin.
    const TestRecycleBin bin(TestRecycleBin::Start::kTrash);
    testing::TempFolder temp;
    if (c.isFolder) {
      WriteFiles(temp, c.item, kModFiles);
      // The empty folder is made apart from kModFiles, which names only files; it is checked on
      // its own below.
      temp.MakeFolder(std::string(c.item) + "/empty");
    } else {
      temp.WriteFile(c.item, "notes");
    }
    // With nothing else of that name in the bin, the item is expected under its own name.
    const fs::path taken = bin.Files() / fs::u8path(c.item);

    EXPECT_TRUE(MoveToRecycleBin(PathOf(temp, c.item)));
    EXPECT_FALSE(temp.Exists(c.item));
    if (c.isFolder) {
      EXPECT_EQ(FilesBelow(taken), kModFiles);
      EXPECT_TRUE(fs::is_directory(taken / "empty"));
    } else {
      // For a file, the whole files folder must hold that one file and nothing more.
      EXPECT_EQ(FilesBelow(bin.Files()), (Files{{c.item, "notes"}}));
    }
    const fs::path info = bin.Trash() / "info" / fs::u8path(std::string(c.item) + ".trashinfo");
    // rfind from position 0 tests that the info file begins with the header and Path= line.
    EXPECT_EQ(testing::ReadFileAt(info).rfind("[Trash Info]\nPath=", 0), 0u);
  }
}

// Whatever the bin does not take stays where it was, whole, and nothing of
// it reaches the bin.
TEST(RecycleBin, LeavesInPlaceWhatTheBinDoesNotTake) {
  struct Case {
    const char* name;
    bool refuse;
    const char* asked;  // the path asked for, below the temporary folder
  };
  const Case cases[] = {
      {"a bin that refuses", true, "Ships"},
      {"nothing at the path", false, "Ships/missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TestRecycleBin bin(TestRecycleBin::Start::kTrash);
    testing::TempFolder temp;
    WriteFiles(temp, "Ships", kModFiles);
    FileSystemFaults faults;
    // The first case makes the bin refuse a path that exists; the second has no fault but asks for
    // a path that does not exist. Both must fail and change nothing.
    faults.refuseRecycling = c.refuse;
    // The faults hold only while inForce lives, that is, through the call below.
    const ScopedFileSystemFaults inForce(faults);

    EXPECT_FALSE(MoveToRecycleBin(temp.Path(c.asked)));
    EXPECT_EQ(FilesBelow(temp.root() / "Ships"), kModFiles);
    EXPECT_EQ(TreeBelow(bin.Files()), Paths{});
  }
}

TEST(RecycleBin, KeepsTwoItemsOfOneName) {
  const TestRecycleBin bin(TestRecycleBin::Start::kTrash);
  testing::TempFolder temp;
  temp.WriteFile("first/Ships/origin.txt", "first");
  temp.WriteFile("second/Ships/origin.txt", "second");

  EXPECT_TRUE(MoveToRecycleBin(temp.Path("first/Ships")));
  EXPECT_TRUE(MoveToRecycleBin(temp.Path("second/Ships")));
  std::multiset<std::string> origins;
  // Which of the two gets the second name is left open: each stored folder must hold origin.txt,
  // and both contents must be present.
  for (const auto& [path, bytes] : FilesBelow(bin.Files())) {
    // Cutting at the first '/' drops the stored folder's name, whatever it became.
    EXPECT_EQ(path.substr(path.find('/')), "/origin.txt");
    origins.insert(bytes);
  }
  EXPECT_EQ(origins, (std::multiset<std::string>{"first", "second"}));
  EXPECT_FALSE(temp.Exists("first/Ships"));
  EXPECT_FALSE(temp.Exists("second/Ships"));
}

// Under Wine the older shell call deletes for good when the home has no
// Trash folder: nothing may reach it then.
TEST(RecycleBinWithoutTrash, NothingMovesAndNothingIsDeleted) {
  const TestRecycleBin bin(TestRecycleBin::Start::kNoTrash);
  testing::TempFolder temp;
  WriteFiles(temp, "Ships", kModFiles);
  temp.WriteFile("notes.txt", "notes");
  for (const char* item : {"Ships", "notes.txt"}) {
    SCOPED_TRACE(item);
    EXPECT_FALSE(MoveToRecycleBin(temp.Path(item)));
  }
  EXPECT_EQ(FilesBelow(temp.root() / "Ships"), kModFiles);
  EXPECT_EQ(temp.ReadFile("notes.txt"), "notes");
  // The refused moves must not have made the Trash folder either.
  EXPECT_FALSE(fs::exists(bin.Trash()));
}

}  // namespace
}  // namespace tolvane
