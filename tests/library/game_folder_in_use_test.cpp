/*
 * Tests GameFolderInUse, which roots game paths either at My Games\Orlath below Documents or at a
 * folder given elsewhere, and SameFolderPath, which says whether two paths name one folder. Path
 * joins pieces onto the root and gives nullopt past 259 units. Ensure creates the default folder
 * when it is missing, but only reports a missing folder elsewhere.
 */
#include "library/game_folder_in_use.h"

#include <gtest/gtest.h>

#include "library/platform/file_system.h"
#include "support/fake_dialog.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using testing::FixedKnownFolders;
using testing::TempFolder;

TEST(GameFolderInUse, BuildsPathsFromTheDefaultOrAFolderElsewhere) {
  FixedKnownFolders folders;
  folders.documents = L"C:\\Docs";
  const GameFolderInUse standard = GameFolderInUse::Default(folders);
  const GameFolderInUse elsewhere = GameFolderInUse::Elsewhere(folders, L"D:\\Games\\Orlath");
  // The default root is Documents plus My Games\Orlath, and kActiveFolder joins in as Mods.
  EXPECT_EQ(standard.Path({L"\\", kActiveFolder, L"\\Ships"}), L"C:\\Docs\\My Games\\Orlath\\Mods\\Ships");
  EXPECT_EQ(elsewhere.Path({L"\\", kPrefsFile}), L"D:\\Games\\Orlath\\Prefs.ini");
  EXPECT_TRUE(standard.IsDefault());
  EXPECT_FALSE(elsewhere.IsDefault());
  // A folder elsewhere spelled in another case, or with forward, doubled or trailing separators,
  // still counts as the default.
  EXPECT_TRUE(GameFolderInUse::Elsewhere(folders, L"c:/docs//my games/ORLATH/").IsDefault());
  EXPECT_EQ(&elsewhere.Known(), &folders);
}

// A Proton game folder's path is about 110 characters long: a mod's folder
// in it still fits up to 259, and not one more.
TEST(GameFolderInUse, KeepsThePathLimitElsewhere) {
  const std::wstring proton =
      L"Z:\\home\\player\\.local\\share\\Steam\\steamapps\\compatdata\\1234567\\pfx\\drive_"
      L"c\\users\\steamuser"
      L"\\Documents\\My Games\\Orlath";
  const FixedKnownFolders folders;
  const GameFolderInUse inUse = GameFolderInUse::Elsewhere(folders, proton);
  const std::size_t room = 259 - (proton.size() + std::wstring(L"\\Mods\\").size());
  const std::wstring fits(room, L'm');
  EXPECT_EQ(inUse.Path({L"\\Mods\\", fits}), proton + L"\\Mods\\" + fits);
  // One more unit makes 260, and Path gives nullopt rather than a cut path.
  EXPECT_EQ(inUse.Path({L"\\Mods\\", fits + L"m"}), std::nullopt);
}

TEST(GameFolderInUse, MakesOnlyTheDefaultFolder) {
  TempFolder temp;
  FixedKnownFolders folders;
  folders.documents = temp.Path();
  const GameFolderMade made = GameFolderInUse::Default(folders).Ensure();
  EXPECT_TRUE(made.problem.empty());
  EXPECT_TRUE(temp.IsFolder("My Games/Orlath"));

  // A missing folder elsewhere gives no path and a problem naming it, and Ensure leaves it
  // uncreated.
  const GameFolderMade missing = GameFolderInUse::Elsewhere(folders, temp.Path("Elsewhere")).Ensure();
  EXPECT_EQ(missing.path, std::nullopt);
  EXPECT_EQ(missing.problem, L"Tolvane cannot find the game folder\n\n" + temp.Path("Elsewhere"));
  EXPECT_FALSE(temp.Exists("Elsewhere"));

  temp.MakeFolder("Elsewhere");
  EXPECT_EQ(GameFolderInUse::Elsewhere(folders, temp.Path("Elsewhere")).Ensure().path,
            temp.Path("Elsewhere"));
}

TEST(SameFolderPath, ComparesAsWindowsDoes) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    bool same;
  } cases[] = {
      {L"D:\\Games\\Orlath", L"D:\\Games\\Orlath", true},
      {L"D:\\Games\\Orlath", L"d:\\GAMES\\orlath", true},
      {L"D:\\Games\\Orlath", L"D:/Games//Orlath\\", true},
      {L"D:\\Games\\Orlath", L"D:\\Games\\Orlath2", false},
      {L"D:\\Games\\Orlath", L"E:\\Games\\Orlath", false},
      {L"D:\\Games\\\u00c9t\u00e9", L"D:\\games\\\u00e9T\u00c9", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SameFolderPath(c.a, c.b), c.same) << std::wstring(c.a) << L" / " << c.b;
  }
}

}  // namespace
}  // namespace tolvane
