// The freedesktop.org Trash as the POSIX backend's bin: where it is looked
// for, what its info file says, and what it will not take.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "library/platform/recycle_bin.h"
#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::FilesBelow;
using testing::ReadFileAt;
using testing::TreeBelow;
using Paths = std::vector<std::string>;

// The base-directory rules: the data home is XDG_DATA_HOME when absolute,
// else HOME's .local/share; the Trash in it is made on first need, the data
// home never. Whether there is a bin is told by the same rule, changing
// nothing.
TEST(TrashFolder, IsFoundAsTheBaseDirectoryRulesSay) {
  struct Case {
    const char* name;
    std::optional<std::string> home;      // below the temporary folder
    std::optional<std::string> dataHome;  // below it when it starts with "/"
    std::vector<const char*> folders;     // made below it
    const char* expected;                 // the Trash that takes it; nullptr: none
  };
  const char* const homeTrash = "home/.local/share/Trash";
  const Case cases[] = {
      {"HOME's", "home", std::nullopt, {homeTrash}, homeTrash},
      {"HOME's, made in its data home", "home", std::nullopt, {"home/.local/share"}, homeTrash},
      {"XDG_DATA_HOME's before HOME's", "home", "/data", {homeTrash, "data"}, "data/Trash"},
      {"XDG_DATA_HOME missing: HOME's is not tried", "home", "/data", {homeTrash}, nullptr},
      {"a relative XDG_DATA_HOME is ignored", "home", "data", {homeTrash, "data"}, homeTrash},
      {"an empty XDG_DATA_HOME is ignored", "home", "", {homeTrash}, homeTrash},
      {"no data home", "home", std::nullopt, {"home"}, nullptr},
      {"no HOME", std::nullopt, std::nullopt, {homeTrash}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder temp;
    testing::ScopedEnvironment environment;
    const auto below = [&](const std::string& path) { return (temp.root() / path).string(); };
    c.home ? environment.Set("HOME", below(*c.home)) : environment.Unset("HOME");
    if (!c.dataHome) {
      environment.Unset("XDG_DATA_HOME");
    } else {
      environment.Set("XDG_DATA_HOME",
                      c.dataHome->rfind('/', 0) == 0 ? below(c.dataHome->substr(1)) : *c.dataHome);
    }
    for (const char* folder : c.folders) temp.MakeFolder(folder);
    temp.WriteFile("Ships/readme.html", "readme");
    const Paths before = temp.Tree();

    EXPECT_EQ(HasRecycleBin(temp.Path("Ships")), c.expected != nullptr);  // asked before, by the same rule
    EXPECT_EQ(temp.Tree(), before);
    EXPECT_EQ(MoveToRecycleBin(temp.Path("Ships")), c.expected != nullptr);
    if (c.expected == nullptr) {
      EXPECT_EQ(temp.Tree(), before);
      continue;
    }
    EXPECT_FALSE(temp.Exists("Ships"));
    EXPECT_EQ(temp.Tree(std::string(c.expected) + "/files"), (Paths{"Ships/", "Ships/readme.html"}));
    EXPECT_EQ(temp.Tree(std::string(c.expected) + "/info"), Paths{"Ships.trashinfo"});
  }
}

class TrashTest : public ::testing::Test {
 protected:
  TrashTest() {
    environment.Set("HOME", (temp.root() / "home").string());
    environment.Unset("XDG_DATA_HOME");
    temp.MakeFolder("home/.local/share");
  }
  std::string Trash(const std::string& below) const { return "home/.local/share/Trash/" + below; }

  testing::TempFolder temp;
  testing::ScopedEnvironment environment;
};

// Path= is the absolute path, escaped as in a URL; the date is local time.
TEST_F(TrashTest, InfoFileNamesTheOriginalPlaceAndTime) {
  const std::string root = temp.root().string();
  ASSERT_TRUE(std::regex_match(root, std::regex("[A-Za-z0-9/_.-]+"))) << "a root that would need escaping";
  const std::string name = u8"Ships & Sails \u00e4%";
  const std::wstring path = temp.Path() + L"/Ships & Sails \u00e4%";
  temp.WriteFile(name + "/readme.html", "readme");

  ASSERT_TRUE(MoveToRecycleBin(path));
  const std::string info = ReadFileAt(temp.root() / fs::u8path(Trash("info/" + name + ".trashinfo")));
  const std::string head = "[Trash Info]\nPath=" + root + "/Ships%20%26%20Sails%20%C3%A4%25\nDeletionDate=";
  ASSERT_EQ(info.substr(0, head.size()), head);
  EXPECT_TRUE(std::regex_match(info.substr(head.size()), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\n)")))
      << info;
}

// The library's paths ignore case; the bin takes the folder as stored.
TEST_F(TrashTest, APathInAnotherCaseOrRelativeNamesTheStoredFolder) {
  temp.WriteFile("Mods/Ships/readme.html", "readme");
  const fs::path previous = fs::current_path();
  fs::current_path(temp.root());
  const bool recycled = MoveToRecycleBin(L"mods\\SHIPS");
  fs::current_path(previous);

  EXPECT_TRUE(recycled);
  EXPECT_EQ(temp.Tree("Mods"), Paths{});
  EXPECT_EQ(temp.Tree(Trash("files")), (Paths{"Ships/", "Ships/readme.html"}));
  EXPECT_NE(temp.ReadFile(Trash("info/Ships.trashinfo"))
                .find("\nPath=" + (temp.root() / "Mods/Ships").string() + "\n"),
            std::string::npos);
}

// A link goes to the bin itself; what it leads to stays.
TEST_F(TrashTest, ALinkGoesNotWhatItLeadsTo) {
  temp.WriteFile("outside/precious.txt", "keep");
  fs::create_directory_symlink(temp.root() / "outside", temp.root() / "link");

  EXPECT_TRUE(MoveToRecycleBin(temp.Path("link")));
  EXPECT_FALSE(temp.Exists("link"));
  EXPECT_TRUE(fs::is_symlink(temp.root() / Trash("files/link")));
  EXPECT_EQ(temp.ReadFile("outside/precious.txt"), "keep");
}

// The Trash and its two folders are made on first need, private to the user.
TEST_F(TrashTest, MakesTheTrashPrivateToTheUser) {
  temp.WriteFile("Ships/readme.html", "readme");
  ASSERT_TRUE(MoveToRecycleBin(temp.Path("Ships")));
  for (const char* folder : {"", "files", "info"}) {
    struct stat info;
    ASSERT_EQ(stat((temp.root() / Trash(folder)).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
}

// The home Trash takes only what lies on its own file system: a move to it
// from another would be a copy, then a deletion.
TEST_F(TrashTest, RefusesWhatLiesOnAnotherFileSystem) {
  const fs::path other = "/dev/shm";
  struct stat trash;
  struct stat shm;
  if (stat(other.c_str(), &shm) != 0 || access(other.c_str(), W_OK) != 0 ||
      stat((temp.root() / "home/.local/share").c_str(), &trash) != 0 || shm.st_dev == trash.st_dev) {
    GTEST_SKIP() << "no second file system to write on";
  }
  const fs::path folder = other / ("tolvane-recycle-" + std::to_string(getpid()));
  testing::WriteFileAt(folder / "Ships/readme.html", "readme");

  EXPECT_FALSE(HasRecycleBin(folder.wstring() + L"/Ships"));  // said before a deletion asks
  EXPECT_TRUE(HasRecycleBin(temp.Path("home")));
  EXPECT_FALSE(MoveToRecycleBin(folder.wstring() + L"/Ships"));
  EXPECT_EQ(FilesBelow(folder), (std::map<std::string, std::string>{{"Ships/readme.html", "readme"}}));
  EXPECT_EQ(temp.Tree(Trash("files")), Paths{});
  EXPECT_EQ(temp.Tree(Trash("info")), Paths{});
  fs::remove_all(folder);
}

}  // namespace
}  // namespace tolvane
