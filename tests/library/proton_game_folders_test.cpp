/*
 * Checks the search for the game's folders inside Steam's Proton prefixes. FakeLinux builds a
 * Linux home in a test folder, with Steam roots, libraryfolders.vdf lists, prefixes and symbolic
 * links, and its converter maps Linux paths into that folder the way a Wine process sees them. The
 * search results are reduced to path and mods flag and compared in order. Further tests check that
 * the search runs only when the host says it is under Wine, and how StartUpProtonOffer turns the
 * folders found, the folder in use and the folders offered before into a question, a notice or
 * nothing.
 */
#include "library/proton_game_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "library/platform/settings_store.h"
#include "library/unicode.h"
#include "support/fake_dialog.h"
#include "support/settings_place.h"
#include "support/symbolic_link.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The three Steam roots below the home that the search is expected to look in, written relative to
// the test folder.
constexpr char kLocalRoot[] = "home/.local/share/Steam";
constexpr char kFlatpakRoot[] = "home/.var/app/com.valvesoftware.Steam/.local/share/Steam";
constexpr char kSteamRoot[] = "home/.steam/steam";
// Where the game's folder lies inside one prefix, below its compatdata/<app id> folder.
constexpr char kGameFolderInPrefix[] = "pfx/drive_c/users/steamuser/Documents/My Games/Orlath";

// What GameFolder puts inside a game folder. Either subfolder is enough for the search to report
// mods.
enum class Holds { kNothing, kMods, kInactiveMods };

// A Linux file system in the test's folder: its root is the folder, the
// user's home "/home". Paths are relative to the folder, "/"-separated.
class FakeLinux {
 public:
  std::wstring Home() const { return temp_.Path("home"); }
  // Linux paths as a Wine process would see them: below the test's folder.
  LinuxPathConverter Converter() const {
    // The lambda captures `this`, so the converter is only usable while this FakeLinux lives. For
    // example, "/mnt/games" becomes temp_.Path() + "\mnt\games".
    return [this](const std::wstring& linuxPath) -> std::optional<std::wstring> {
      std::wstring path = linuxPath;
      for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
      }
      return temp_.Path() + path;
    };
  }

  void Folder(const std::string& relative) const { temp_.MakeFolder(relative); }
  // Puts a file where a folder might be expected, so the search meets a non-folder.
  void File(const std::string& relative) const { temp_.WriteFile(relative, "x"); }
  std::string Prefix(const std::string& library, const std::string& appId) const {
    return library + "/steamapps/compatdata/" + appId;
  }
  // Builds every folder down to the game folder, then adds a Mods or inactivemods folder when
  // asked.
  void GameFolder(const std::string& library, const std::string& appId, Holds holds) const {
    const std::string folder = Prefix(library, appId) + "/" + kGameFolderInPrefix;
    temp_.MakeFolder(folder);
    if (holds == Holds::kMods) temp_.MakeFolder(folder + "/Mods");
    if (holds == Holds::kInactiveMods) temp_.MakeFolder(folder + "/inactivemods");
  }
  // Writes one numbered entry per path. For {"/a", "/b"}, entries "0" and "1" carry "path" "/a"
  // and "/b".
  void LibraryList(const std::string& root, const std::vector<std::string>& linuxPaths) const {
    std::string vdf = "\"libraryfolders\"\n{\n";
    for (std::size_t i = 0; i < linuxPaths.size(); ++i) {
      vdf += "\t\"" + std::to_string(i) + "\"\n\t{\n\t\t\"path\"\t\t\"" + linuxPaths[i] + "\"\n\t}\n";
    }
    temp_.WriteFile(root + "/steamapps/libraryfolders.vdf", vdf + "}\n");
  }
  // A link; false when none can be made here.
  bool Link(const std::string& target, const std::string& link) const {
    // The link is made at temp_.root()/link, and a relative target resolves from the link's own
    // folder.
    return links_.Make(target, temp_.root() / fs::u8path(link));
  }

  // A game folder as the search names it: a root's below the home, a
  // library's through the converter.
  std::wstring InRoot(const char* root, const std::string& appId) const {
    // Drops the leading "home/" (5 characters), so "home/.steam/steam" becomes Home() +
    // "\.steam\steam".
    const std::wstring below = Utf8ToWide(std::string(root).substr(std::string("home/").size())).value();
    return Named(Home() + L"\\" + Backslashed(below), appId);
  }
  std::wstring InLibrary(const std::string& linuxPath, const std::string& appId) const {
    // Names a library's folder by the converter's result, as the search does for listed libraries.
    return Named(*Converter()(Utf8ToWide(linuxPath).value()), appId);
  }
  std::vector<ProtonGameFolder> Find() const { return FindProtonGameFolders(Home(), Converter()); }

 private:
  static std::wstring Backslashed(std::wstring path) {
    for (wchar_t& c : path) {
      if (c == L'/') c = L'\\';
    }
    return path;
  }
  static std::wstring Named(const std::wstring& library, const std::string& appId) {
    return library + L"\\steamapps\\compatdata\\" + Utf8ToWide(appId).value() + L"\\" +
           Backslashed(Utf8ToWide(kGameFolderInPrefix).value());
  }
  TempFolder temp_;
  // Declared after temp_, so it is destroyed first.
  mutable testing::SymbolicLinks links_;  // removed before the folder
};

// What the search found, in order, as "path" and whether it holds mods.
using Found = std::vector<std::pair<std::wstring, bool>>;
// Reduces each result to (path, holdsMods) so that whole vectors compare with EXPECT_EQ.
Found Summary(const std::vector<ProtonGameFolder>& found) {
  Found summary;
  for (const ProtonGameFolder& folder : found) summary.emplace_back(folder.path, folder.holdsMods);
  return summary;
}

TEST(FindProtonGameFolders, LooksInEveryRootAndLibraryOfAFakeHome) {
  const struct {
    const char* label;
    std::function<void(const FakeLinux&)> make;
    std::function<Found(const FakeLinux&)> expected;
  } cases[] = {
      {"no home", [](const FakeLinux&) {}, [](const FakeLinux&) { return Found{}; }},
      {"no Steam", [](const FakeLinux& fake) { fake.Folder("home/Documents/My Games/Orlath/Mods"); },
       [](const FakeLinux&) { return Found{}; }},
      {"Steam without prefixes",
       [](const FakeLinux& fake) { fake.Folder(std::string(kLocalRoot) + "/steamapps/compatdata"); },
       [](const FakeLinux&) { return Found{}; }},
      {"one with mods", [](const FakeLinux& fake) { fake.GameFolder(kLocalRoot, "1000", Holds::kMods); },
       [](const FakeLinux& fake) {
         // A single game folder with a Mods folder is reported under the root's path in the home.
         return Found{{fake.InRoot(kLocalRoot, "1000"), true}};
       }},
      {"one with inactive mods only",
       [](const FakeLinux& fake) { fake.GameFolder(kLocalRoot, "1000", Holds::kInactiveMods); },
       [](const FakeLinux& fake) {
         // An inactivemods folder alone still counts as holding mods.
         return Found{{fake.InRoot(kLocalRoot, "1000"), true}};
       }},
      {"one without mods",
       [](const FakeLinux& fake) { fake.GameFolder(kLocalRoot, "1000", Holds::kNothing); },
       [](const FakeLinux& fake) {
         return Found{{fake.InRoot(kLocalRoot, "1000"), false}};
       }},
      {"prefixes without the game",
       [](const FakeLinux& fake) {
         // Three near misses give no result: a prefix whose My Games has no game folder, a file
         // named as prefix 2000, and a file where 3000's pfx folder belongs.
         fake.Folder(fake.Prefix(kLocalRoot, "1000") + "/pfx/drive_c/users/steamuser/Documents/My Games");
         fake.File(fake.Prefix(kLocalRoot, "2000"));
         fake.File(fake.Prefix(kLocalRoot, "3000") + "/pfx");
       },
       [](const FakeLinux&) { return Found{}; }},
      {"several, in every root and library",
       [](const FakeLinux& fake) {
         // 2000 is made before 1000, yet the expected order has 1000 first within that root.
         fake.GameFolder(kLocalRoot, "2000", Holds::kNothing);
         fake.GameFolder(kLocalRoot, "1000", Holds::kMods);
         fake.GameFolder(kFlatpakRoot, "3000", Holds::kMods);
         fake.GameFolder(kSteamRoot, "4000", Holds::kInactiveMods);
         fake.GameFolder("mnt/games", "5000", Holds::kMods);
         fake.GameFolder("mnt/more", "6000", Holds::kNothing);
         // The local root lists itself, which gives nothing twice. It also lists a missing library
         // and a path with no leading slash, and neither adds a result.
         fake.LibraryList(kLocalRoot,
                          {"/home/.local/share/Steam", "/mnt/games", "/mnt/missing", "relative/lib"});
         // "/mnt/games/" with a trailing slash names the library already found through the local
         // root, so 5000 appears once.
         fake.LibraryList(kFlatpakRoot, {"/mnt/more", "/mnt/games/"});
       },
       [](const FakeLinux& fake) {
         // Roots come first, as local, Flatpak, then .steam/steam, followed by libraries in the
         // order they were first listed.
         return Found{
             {fake.InRoot(kLocalRoot, "1000"), true},      {fake.InRoot(kLocalRoot, "2000"), false},
             {fake.InRoot(kFlatpakRoot, "3000"), true},    {fake.InRoot(kSteamRoot, "4000"), true},
             {fake.InLibrary("/mnt/games", "5000"), true}, {fake.InLibrary("/mnt/more", "6000"), false}};
       }},
  };
  // Each case gets its own FakeLinux, so folders from one case never reach the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const FakeLinux fake;
    c.make(fake);
    EXPECT_EQ(Summary(fake.Find()), c.expected(fake));
  }
}

TEST(FindProtonGameFolders, PassesOverLibrariesWithoutAPath) {
  const FakeLinux fake;
  fake.GameFolder(kLocalRoot, "1000", Holds::kMods);
  fake.GameFolder("mnt/games", "5000", Holds::kMods);
  fake.LibraryList(kLocalRoot, {"/mnt/games"});
  // The converter gives no path at all, so listed libraries are passed over while the roots under
  // the home are still searched.
  const LinuxPathConverter none = [](const std::wstring&) { return std::optional<std::wstring>(); };
  EXPECT_EQ(Summary(FindProtonGameFolders(fake.Home(), none)),
            (Found{{fake.InRoot(kLocalRoot, "1000"), true}}));
}

// Links stand where Steam puts them (.steam/steam) and where players move
// prefixes to.
TEST(FindProtonGameFolders, CountsPathsToOneFolderOnceAndEndsAtLinkLoops) {
  const FakeLinux fake;
  fake.GameFolder(kLocalRoot, "1000", Holds::kMods);
  fake.GameFolder("elsewhere", "2000", Holds::kNothing);
  fake.Folder("home/.steam");
  fake.Folder("mnt");
  // Some systems refuse to make symbolic links. The test is skipped there rather than failed.
  if (!fake.Link("../.local/share/Steam", kSteamRoot)) GTEST_SKIP() << "no symbolic links can be made here";
  // 1500 is a second name for prefix 1000. The expected result reports that folder once, under
  // 1000.
  ASSERT_TRUE(fake.Link("1000", fake.Prefix(kLocalRoot, "1500")));  // another name of one prefix
  // Six ".." steps climb from compatdata to the test folder's root. The folder is found, and it is
  // named by the link's path under the local root, not by the target.
  ASSERT_TRUE(
      fake.Link("../../../../../../elsewhere/steamapps/compatdata/2000", fake.Prefix(kLocalRoot, "2000")));
  ASSERT_TRUE(fake.Link("3001", fake.Prefix(kLocalRoot, "3000")));  // a loop of two
  ASSERT_TRUE(fake.Link("3000", fake.Prefix(kLocalRoot, "3001")));
  ASSERT_TRUE(fake.Link("4000", fake.Prefix(kLocalRoot, "4000")));  // a loop of one
  // A link inside the prefix points back at its own folder. Walking into it would never end.
  ASSERT_TRUE(fake.Link(".", fake.Prefix(kLocalRoot, "1000") + "/pfx/drive_c/loop"));
  ASSERT_TRUE(fake.Link("loop", "mnt/loop"));
  // .steam/steam is a link to the local root, and /mnt/loop links to itself. Neither adds a
  // result.
  fake.LibraryList(kLocalRoot, {"/home/.steam/steam", "/mnt/loop"});

  EXPECT_EQ(Summary(fake.Find()),
            (Found{{fake.InRoot(kLocalRoot, "1000"), true}, {fake.InRoot(kLocalRoot, "2000"), false}}));
}

// A host that answers as the test says.
class TestHost final : public LinuxHost {
 public:
  // Answers UnderWine, HomeFolder and FileSystemPath from fixed values, so the host-based overload
  // can be tested without a real Wine.
  TestHost(bool underWine, std::wstring home, LinuxPathConverter converter)
      : underWine_(underWine), home_(std::move(home)), converter_(std::move(converter)) {}
  bool UnderWine() const override { return underWine_; }
  std::optional<std::wstring> HomeFolder() const override { return home_; }
  std::optional<std::wstring> FileSystemPath(const std::wstring& linuxPath) const override {
    return converter_(linuxPath);
  }

 private:
  bool underWine_;
  std::wstring home_;
  LinuxPathConverter converter_;
};

TEST(FindProtonGameFolders, LooksOnlyUnderWineWithTheHostsHomeAndPaths) {
  const FakeLinux fake;
  fake.GameFolder(kLocalRoot, "1000", Holds::kMods);
  fake.GameFolder("mnt/games", "5000", Holds::kNothing);
  fake.LibraryList(kLocalRoot, {"/mnt/games"});
  // The folders exist, but a host not under Wine gets no search at all.
  EXPECT_EQ(FindProtonGameFolders(TestHost(false, fake.Home(), fake.Converter())).size(), 0u);
  EXPECT_EQ(Summary(FindProtonGameFolders(TestHost(true, fake.Home(), fake.Converter()))),
            (Found{{fake.InRoot(kLocalRoot, "1000"), true}, {fake.InLibrary("/mnt/games", "5000"), false}}));
}

// The cases show the rules. There is no offer outside Wine, and none when the folder in use
// already has Mods or inactivemods. Only found folders with mods count, after removing those
// offered before: one left gives a question, several give a notice listing them, and none gives
// nothing.
TEST(StartUpProtonOffer, AsksForOneFolderWithModsAndTellsOfSeveral) {
  using Paths = std::vector<std::wstring>;
  const std::wstring one =
      L"Z:\\home\\ana\\.local\\share\\Steam\\steamapps\\compatdata\\1\\pfx\\drive_c\\users\\"
      L"steamuser\\Documents\\My Games\\Orlath";
  const std::wstring two =
      L"Z:\\mnt\\games\\steamapps\\compatdata\\2\\pfx\\drive_c\\users\\steamuser\\Documents\\"
      L"My Games\\Orlath";
  const std::wstring bare =
      L"Z:\\mnt\\games\\steamapps\\compatdata\\3\\pfx\\drive_c\\users\\steamuser\\Documents\\"
      L"My Games\\Orlath";
  const struct {
    const char* label;
    bool underWine;
    Holds inUse;
    std::vector<ProtonGameFolder> found;
    Paths offeredBefore;
    ProtonOffer::Kind kind;
    Paths folders;
  } cases[] = {
      {"one", true, Holds::kNothing, {{one, true}, {bare, false}}, {}, ProtonOffer::Kind::kQuestion, {one}},
      {"not under Wine", false, Holds::kNothing, {{one, true}}, {}, ProtonOffer::Kind::kNone, {}},
      {"mods in use", true, Holds::kMods, {{one, true}}, {}, ProtonOffer::Kind::kNone, {}},
      {"inactive mods in use", true, Holds::kInactiveMods, {{one, true}}, {}, ProtonOffer::Kind::kNone, {}},
      {"none found", true, Holds::kNothing, {}, {}, ProtonOffer::Kind::kNone, {}},
      {"one without mods", true, Holds::kNothing, {{bare, false}}, {}, ProtonOffer::Kind::kNone, {}},
      {"several",
       true,
       Holds::kNothing,
       {{one, true}, {bare, false}, {two, true}},
       {},
       ProtonOffer::Kind::kNotice,
       {one, two}},
      {"several, one offered before",
       true,
       Holds::kNothing,
       {{one, true}, {two, true}},
       {two},
       ProtonOffer::Kind::kQuestion,
       {one}},
      {"all offered before",
       true,
       Holds::kNothing,
       {{one, true}, {two, true}},
       {one, two},
       ProtonOffer::Kind::kNone,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder temp;
    // The folder in use is temp, so making Mods or inactivemods there means mods are already
    // managed.
    if (c.inUse == Holds::kMods) temp.MakeFolder("Mods");
    if (c.inUse == Holds::kInactiveMods) temp.MakeFolder("inactivemods");
    testing::SettingsPlace place;
    SystemSettingsStore store(place.place());
    GameFolderSettings settings(store);
    // Stores the folders offered before into fresh settings. An empty list is stored as well.
    ASSERT_TRUE(settings.RememberOffered(c.offeredBefore));
    const testing::FixedKnownFolders folders;

    const ProtonOffer offer =
        StartUpProtonOffer(c.underWine, GameFolderInUse::Elsewhere(folders, temp.Path()), c.found, settings);
    EXPECT_EQ(offer.kind, c.kind);
    EXPECT_EQ(offer.folders, c.folders);
    // Text is present exactly when there is something to show.
    EXPECT_EQ(offer.text.empty(), c.kind == ProtonOffer::Kind::kNone);
  }
}

TEST(StartUpProtonOffer, SaysWhereAndHowMany) {
  const testing::FixedKnownFolders noDocuments;
  testing::SettingsPlace place;
  SystemSettingsStore store(place.place());
  const GameFolderSettings settings(store);
  const GameFolderInUse inUse = GameFolderInUse::Default(noDocuments);  // unresolved: holds nothing

  // With one folder the question names its path.
  const ProtonOffer one = StartUpProtonOffer(true, inUse, {{L"Z:\\p\\Orlath", true}}, settings);
  EXPECT_EQ(one.text,
            L"Orlath's mods were found in Steam's Proton prefix: Z:\\p\\Orlath. Manage that folder?");
  // With several folders the notice gives their count instead of the paths.
  const ProtonOffer three =
      StartUpProtonOffer(true, inUse, {{L"Z:\\a", true}, {L"Z:\\b", true}, {L"Z:\\c", true}}, settings);
  EXPECT_EQ(
      three.text,
      L"Orlath's mods were found in 3 of Steam's Proton prefixes. To manage one of them, right-click the "
      L"\"Open Orlath folder\" button and choose it in the menu.");
}

}  // namespace
}  // namespace tolvane
