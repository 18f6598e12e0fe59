#include "library/game_folder.h"
#include "library/bounded_path.h"
#include "library/empty_list_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "library/platform/file_system.h"
#include "support/fake_dialog.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using testing::FixedKnownFolders;

TEST(GameFolder, FollowsDocumentsAndIsLookedUpEveryTime) {
  FixedKnownFolders folders;
  folders.documents = L"C:\\Users\\ana\\Documents";
  EXPECT_EQ(GameFolder(folders), L"C:\\Users\\ana\\Documents\\My Games\\Orlath");
  folders.documents = L"D:\\Docs";
  EXPECT_EQ(GamePath(folders, {L"\\", kActiveFolder, L"\\", L"Ships"}),
            L"D:\\Docs\\My Games\\Orlath\\Mods\\Ships");
}

TEST(GameFolder, UnresolvedDocumentsGivesNoPath) {
  FixedKnownFolders folders;
  EXPECT_EQ(GameFolder(folders), std::nullopt);
  folders.documents = L"";
  EXPECT_EQ(GamePath(folders, {L"\\Mods"}), std::nullopt);
}

TEST(PathBuffer, HoldsAtMost259Utf16Units) {
  const std::wstring root = L"C:\\" + std::wstring(250, L'a');  // 253 units
  EXPECT_EQ(ChildPath(root, L"12345"), root + L"\\12345");      // 259: fits
  EXPECT_EQ(ChildPath(root, L"123456"), std::nullopt);          // 260: cut off
  // A character beyond the Basic Multilingual Plane takes two UTF-16 units.
  const std::wstring wide = L"\U0001F600";
  EXPECT_EQ(ChildPath(root, L"1234" + wide), std::nullopt);
  EXPECT_EQ(ChildPath(root, L"123" + wide), root + L"\\123" + wide);
}

TEST(PathBuffer, StaysCutOffAfterAFailedAppend) {
  PathBuffer buffer;
  buffer.Append(std::wstring(258, L'x')).Append(L"long").Append(L"y");
  EXPECT_EQ(buffer.Path(), std::nullopt);
}

// GameFolder made where it is missing, on the real backend: whatever of it
// stands is kept; what stands in its way, or no Documents folder, is said.
TEST(GameFolder, EnsureMakesWhatIsMissingOrSaysWhy) {
  const struct {
    const char* label;
    const char* folder;  // made beforehand, below Documents ("" for none)
    const char* file;    // written beforehand, below Documents ("" for none)
    bool resolved;
    const wchar_t* problemStart;  // nullptr when it succeeds
  } cases[] = {
      {"nothing there yet", "", "", true, nullptr},
      {"My Games only", "My Games", "", true, nullptr},
      {"all there", "My Games/Orlath/Mods", "", true, nullptr},
      {"a file named My Games", "", "My Games", true, L"Tolvane cannot create the folder"},
      {"a file named Orlath", "My Games", "My Games/Orlath", true, L"Tolvane cannot create the folder"},
      {"no Documents folder", "", "", false, L"Tolvane cannot find your Documents folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder temp;
    temp.MakeFolder("Documents");
    if (*c.folder != 0) temp.MakeFolder(std::string("Documents/") + c.folder);
    if (*c.file != 0) temp.WriteFile(std::string("Documents/") + c.file, "x");
    FixedKnownFolders folders;
    if (c.resolved) folders.documents = temp.Path("Documents");
    const GameFolderMade made = EnsureGameFolder(folders);
    if (c.problemStart == nullptr) {
      EXPECT_EQ(made.path, GameFolder(folders));
      EXPECT_TRUE(IsFolder(*made.path));
      EXPECT_TRUE(made.problem.empty());
    } else {
      EXPECT_EQ(made.path, std::nullopt);
      EXPECT_EQ(made.problem.rfind(c.problemStart, 0), 0u) << std::string(made.problem.begin(), made.problem.end());
    }
  }
}

// The empty list says why it is empty, and looking never makes the folder.
TEST(EmptyListText, SaysWhetherTheGameFolderExists) {
  testing::TempFolder temp;
  temp.MakeFolder("Documents/My Games");
  FixedKnownFolders folders;
  EXPECT_EQ(EmptyListText(GameFolderInUse::Default(folders)), L"Tolvane cannot find your Documents folder.");
  folders.documents = temp.Path("Documents");
  EXPECT_EQ(EmptyListText(GameFolderInUse::Default(folders)), L"Orlath's folder was not found: " + temp.Path("Documents") +
                                        L"\\My Games\\Orlath. It is made when you install a mod.");
  EXPECT_FALSE(temp.Exists("Documents/My Games/Orlath"));
  temp.WriteFile("Documents/My Games/Orlath", "a file");
  EXPECT_EQ(EmptyListText(GameFolderInUse::Default(folders)).rfind(L"Orlath's folder was not found: ", 0), 0u);
  std::filesystem::remove(temp.root() / "Documents" / "My Games" / "Orlath");
  temp.MakeFolder("Documents/My Games/Orlath");
  EXPECT_EQ(EmptyListText(GameFolderInUse::Default(folders)),
            L"No mods installed yet. Install one with \"Install new mod\", or drop .zip files here.");
}

// Under a filter, an empty list says what hid its rows while the catalog
// has some; without rows it says why as before.
TEST(EmptyListText, UnderAFilterSaysWhatHidTheRows) {
  testing::TempFolder temp;
  temp.MakeFolder("Documents/My Games/Orlath");
  FixedKnownFolders folders;
  folders.documents = temp.Path("Documents");
  const ModFilter filter{L"maps", ModShow::kAll};
  EXPECT_EQ(EmptyListText(GameFolderInUse::Default(folders), filter, {0, 3, true}), L"No mod matches \"maps\".");
  EXPECT_EQ(EmptyListText(GameFolderInUse::Default(folders), filter, {0, 0, true}), EmptyListText(GameFolderInUse::Default(folders))) << "no mods at all";
  EXPECT_EQ(EmptyListText(GameFolderInUse::Default(folders), {}, {0, 0, false}), EmptyListText(GameFolderInUse::Default(folders)));
}

}  // namespace
}  // namespace tolvane
