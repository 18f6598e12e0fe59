#include "library/bounded_path.h"
#include "library/game_folder.h"

#include <gtest/gtest.h>

#include "support/fake_dialog.h"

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

}  // namespace
}  // namespace tolvane
