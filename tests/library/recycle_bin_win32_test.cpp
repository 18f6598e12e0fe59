// The Win32 bin on any thread: COM is the caller's, and a thread's COM is as
// it was after the call. Under Wine, the bin is a rename into the home
// Trash: what lies on another Linux file system stays where it is.

#include <gtest/gtest.h>
#include <objbase.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "library/mod_install.h"
#include "library/platform/recycle_bin.h"
#include "library/unicode.h"
#include "support/fake_dialog.h"
#include "support/scoped_tmpfs.h"
#include "support/symbolic_link.h"
#include "support/temp_folder.h"
#include "support/test_recycle_bin.h"
#include "support/zip_writer.h"

namespace tolvane {
namespace {

struct ThreadRun {
  bool recycled = false;
  HRESULT probe = E_FAIL;  // CoInitializeEx for a single-threaded apartment, right after the call
  HRESULT after = E_FAIL;  // the same once the thread has undone its own COM
};

// `apartment`: the thread's own CoInitializeEx flags, or -1 for none.
ThreadRun RunOnThread(int apartment, const std::wstring& path) {
  ThreadRun run;
  std::thread([&] {
    const HRESULT own = apartment < 0 ? E_FAIL : CoInitializeEx(nullptr, static_cast<DWORD>(apartment));
    run.recycled = MoveToRecycleBin(path);
    run.probe = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(run.probe)) CoUninitialize();
    if (SUCCEEDED(own)) CoUninitialize();
    run.after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(run.after)) CoUninitialize();
  }).join();
  return run;
}

TEST(RecycleBinThreads, RecyclesOnAnyThreadAndLeavesItsComAsItWas) {
  struct Case {
    const char* name;
    int apartment;
    HRESULT probe;  // what the thread's COM answers right after the call
  };
  const Case cases[] = {
      {"a thread without COM", -1, S_OK},
      {"a single-threaded apartment, as the dialog's", COINIT_APARTMENTTHREADED, S_FALSE},
      {"the multithreaded apartment", COINIT_MULTITHREADED, RPC_E_CHANGED_MODE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TestRecycleBin bin(testing::TestRecycleBin::Start::kTrash);
    testing::TempFolder temp;
    temp.WriteFile("Ships/readme.html", "readme");

    const ThreadRun run = RunOnThread(c.apartment, temp.Path("Ships"));
    EXPECT_TRUE(run.recycled);
    EXPECT_FALSE(temp.Exists("Ships"));
    EXPECT_EQ(testing::ReadFileAt(bin.Files() / "Ships" / "readme.html"), "readme");
    EXPECT_EQ(run.probe, c.probe);
    EXPECT_EQ(run.after, S_OK);
  }
}

// Wine's rename of a Linux link moves what it leads to, not the link: the
// link stays, what it leads to stays whole, and nothing reaches the bin.
TEST(RecycleBinLinks, ALinuxLinkStaysWithWhatItLeadsTo) {
  const testing::TestRecycleBin bin(testing::TestRecycleBin::Start::kTrash);
  testing::TempFolder temp;
  testing::SymbolicLinks links;
  temp.WriteFile("outside/precious.txt", "keep");
  temp.WriteFile("target.txt", "keep");
  if (!links.Make("outside", temp.root() / "folder link")) {
    GTEST_SKIP() << "Linux links exist under Wine only";
  }
  ASSERT_TRUE(links.Make("target.txt", temp.root() / "file link"));

  for (const char* link : {"folder link", "file link"}) {
    SCOPED_TRACE(link);
    EXPECT_FALSE(MoveToRecycleBin(temp.Path(link)));
    EXPECT_TRUE(temp.Exists(link));
  }
  EXPECT_EQ(temp.Tree("outside"), std::vector<std::string>{"precious.txt"});
  EXPECT_EQ(temp.ReadFile("target.txt"), "keep");
  EXPECT_EQ(testing::TreeBelow(bin.Files()), std::vector<std::string>{});
  EXPECT_EQ(testing::TreeBelow(bin.Trash() / "info"), std::vector<std::string>{});
}

// A bin of the test's own, and the temporary folder's Documents a mount
// point of a tmpfs: another Linux file system than the Trash.
class OtherFileSystemTest : public ::testing::Test {
 protected:
  using Files = std::map<std::string, std::string>;

  void SetUp() override {
    if (!other_.problem().empty()) GTEST_SKIP() << other_.problem();
  }

  const testing::TestRecycleBin bin{testing::TestRecycleBin::Start::kTrash};
  const testing::TempFolder temp;

 private:
  static std::filesystem::path MadeFolder(const testing::TempFolder& temp, const char* name) {
    temp.MakeFolder(name);
    return temp.root() / name;
  }
  const testing::ScopedTmpfs other_{MadeFolder(temp, "Documents")};
};

// The rename that the bin relies on fails across file systems and copies
// nothing; so the bin refuses, and the folder stays whole.
TEST_F(OtherFileSystemTest, TheBinRefusesAndNothingIsCopied) {
  const Files ships = {{"readme.html", "readme"}, {"data/deep/ships.txt", "ships"}};
  for (const auto& [path, bytes] : ships) temp.WriteFile("Documents/Ships/" + path, bytes);
  const std::filesystem::path probe = bin.Files() / "probe";

  EXPECT_FALSE(MoveFileExW(temp.Path("Documents/Ships").c_str(), probe.c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
  EXPECT_FALSE(std::filesystem::exists(probe));

  EXPECT_FALSE(MoveToRecycleBin(temp.Path("Documents/Ships")));
  EXPECT_EQ(testing::FilesBelow(temp.root() / "Documents/Ships"), ships);
  EXPECT_EQ(testing::TreeBelow(bin.Files()), std::vector<std::string>{});
  EXPECT_EQ(testing::TreeBelow(bin.Trash() / "info"), std::vector<std::string>{});
}

// An update of a mod in a game folder on another file system than the Trash:
// the copy it replaced, with the files the player added, stays as the
// inactive "(previous)" mod, and the install says so.
TEST_F(OtherFileSystemTest, AnUpdateKeepsTheReplacedCopyAsPrevious) {
  const std::string game = "Documents/My Games/Orlath/";
  const Files v1 = {{"version.txt", "v1"}, {"my_notes.txt", "notes"}, {"data/d00/player_save.cfg", "saved"}};
  for (const auto& [path, bytes] : v1) temp.WriteFile(game + "Mods/Big/" + path, bytes);
  temp.WriteFile("Downloads/Big.zip", testing::MakeZip({{"Big/", "", true}, {"Big/version.txt", "v2"}}));
  testing::FakeDialog dialog;
  dialog.folders.documents = temp.Path("Documents");
  dialog.folders.downloads = temp.Path("Downloads");

  InstallArchives(dialog.Context(), {temp.Path("Downloads/Big.zip")}, dialog.curSel, dialog.monitor);
  EXPECT_EQ(testing::FilesBelow(temp.root() / (game + "Mods/Big")), (Files{{"version.txt", "v2"}}));
  EXPECT_EQ(testing::FilesBelow(temp.root() / (game + "inactivemods/Big (previous)")), v1);
  EXPECT_EQ(testing::TreeBelow(bin.Files()), std::vector<std::string>{});
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_NE(dialog.window.messages[0].text.find(L"Big.zip: the copy it replaced could not go to the Recycle "
                                                L"Bin; it stays as the inactive mod \"Big (previous)\""),
            std::wstring::npos)
      << WideToUtf8(dialog.window.messages[0].text);
}

}  // namespace
}  // namespace tolvane
