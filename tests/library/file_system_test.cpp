#include "library/platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "library/file_system_faults.h"
#include "support/backend.h"
#include "support/symbolic_link.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using testing::PosixBackend;
using testing::SymbolicLinks;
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

// What the links of the tests below lead to, beside the folder "mods" that
// holds the links: a folder with files, a file and an empty folder.
void MakeLinkTargets(const TempFolder& temp) {
  temp.WriteFile("outside/precious.txt", "keep");
  temp.WriteFile("outside/sub/deep.txt", "keep");
  temp.WriteFile("target.txt", "keep");
  temp.MakeFolder("empty");
  temp.MakeFolder("mods");
}

void ExpectLinkTargetsWhole(const TempFolder& temp) {
  EXPECT_EQ(temp.Tree("outside"), (std::vector<std::string>{"precious.txt", "sub/", "sub/deep.txt"}));
  EXPECT_TRUE(temp.IsFolder("empty"));
  ASSERT_TRUE(temp.Exists("target.txt"));
  EXPECT_EQ(temp.ReadFile("target.txt"), "keep");
}

// Linux links, on both backends: Wine shows one to a folder as a reparse
// point of tag 0, one to a file as the file itself, which a listing then
// takes it for (file_system.h).
TEST(FileSystem, LinuxLinksAreLinks) {
  TempFolder temp;
  SymbolicLinks links;
  MakeLinkTargets(temp);
  temp.WriteFile("mods/plain.txt", "x");
  temp.MakeFolder("mods/plain");
  if (!links.Make("../outside", temp.root() / "mods/folder link")) {
    GTEST_SKIP() << "no links can be made here";
  }
  ASSERT_TRUE(links.Make("../target.txt", temp.root() / "mods/file link"));

  EXPECT_TRUE(IsLink(temp.Path("mods/folder link")));
  EXPECT_TRUE(IsLink(temp.Path("mods/file link")));
  EXPECT_FALSE(IsLink(temp.Path("mods/plain")));
  EXPECT_FALSE(IsLink(temp.Path("mods/plain.txt")));
  EXPECT_FALSE(IsLink(temp.Path("outside")));
  std::map<std::wstring, std::pair<bool, bool>> listed;  // isFolder, isLink
  for (const FolderEntry& entry : ListFolder(temp.Path("mods"))) {
    listed[entry.name] = {entry.isFolder, entry.isLink};
  }
  EXPECT_EQ(listed[L"folder link"], std::make_pair(true, true));
  EXPECT_EQ(listed[L"plain"], std::make_pair(true, false));
  EXPECT_EQ(listed[L"plain.txt"], std::make_pair(false, false));
  EXPECT_TRUE(IsFolder(temp.Path("mods/folder link")));
}

// Natively each call acts on the link itself. Under Wine every Win32 call
// that would remove or move a Linux link acts on what it leads to instead,
// so there each refuses and the link stays. Either way, what the link leads
// to is never touched.
TEST(FileSystem, CallsOnALinkNeverReachWhatItLeadsTo) {
  using Call = std::function<bool(const TempFolder&, const std::wstring&)>;
  const Call deleteFile = [](const TempFolder&, const std::wstring& link) { return DeleteFileAt(link); };
  const Call removeLink = [](const TempFolder&, const std::wstring& link) { return RemoveLink(link); };
  const Call removeFolder = [](const TempFolder&, const std::wstring& link) {
    return RemoveEmptyFolder(link);
  };
  const Call move = [](const TempFolder& temp, const std::wstring& link) {
    return MoveWithoutReplacing(link, temp.Path("moved"));
  };
  struct Case {
    const char* name;
    const char* target;  // as the link names it, from the folder "mods"
    Call call;
    bool nativelyDone;  // what the call does to a link natively
  };
  const Case cases[] = {
      {"DeleteFileAt, a link to a file", "../target.txt", deleteFile, true},
      {"DeleteFileAt, a link to a folder", "../outside", deleteFile, true},
      {"RemoveLink, a link to a file", "../target.txt", removeLink, true},
      {"RemoveLink, a link to a folder", "../outside", removeLink, true},
      {"RemoveLink, a link to an empty folder", "../empty", removeLink, true},
      {"RemoveEmptyFolder, a link to an empty folder", "../empty", removeFolder, false},
      {"MoveWithoutReplacing, a link to a file", "../target.txt", move, true},
      {"MoveWithoutReplacing, a link to a folder", "../outside", move, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    SymbolicLinks links;
    MakeLinkTargets(temp);
    if (!links.Make(c.target, temp.root() / "mods/link")) GTEST_SKIP() << "no links can be made here";

    const bool done = c.call(temp, temp.Path("mods/link"));
    EXPECT_EQ(done, PosixBackend() && c.nativelyDone);
    EXPECT_EQ(temp.Exists("mods/link"), !done);
    ExpectLinkTargetsWhole(temp);
  }
}

// Wine prefixes often reach the Documents folder through a Linux link: what
// lies below a linked folder is no link, and every call acts on it.
TEST(FileSystem, WhatLiesBelowALinkedFolderIsNoLink) {
  TempFolder temp;
  SymbolicLinks links;
  temp.WriteFile("real game/a.txt", "a");
  temp.WriteFile("real game/b.txt", "b");
  temp.WriteFile("real game/mod/c.txt", "c");
  temp.MakeFolder("real game/empty");
  if (!links.Make("real game", temp.root() / "game")) GTEST_SKIP() << "no links can be made here";

  EXPECT_FALSE(IsLink(temp.Path("game/a.txt")));
  EXPECT_FALSE(IsLink(temp.Path("game/mod")));
  EXPECT_TRUE(DeleteFileAt(temp.Path("game/a.txt")));
  EXPECT_TRUE(RemoveEmptyFolder(temp.Path("game/empty")));
  EXPECT_TRUE(MoveWithoutReplacing(temp.Path("game/b.txt"), temp.Path("game/mod/b.txt")));
  EXPECT_TRUE(MoveWithoutReplacing(temp.Path("game/mod"), temp.Path("game/moved")));
  EXPECT_TRUE(ReplaceFileWhole(temp.Path("game/moved/c.txt"), "new").done);
  EXPECT_EQ(temp.Tree("real game"), (std::vector<std::string>{"moved/", "moved/b.txt", "moved/c.txt"}));
  EXPECT_EQ(temp.ReadFile("real game/moved/c.txt"), "new");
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
