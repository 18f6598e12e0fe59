#include "library/mod_install.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <new>

#include "library/debug_lines.h"
#include "library/extraction_faults.h"
#include "library/file_system_faults.h"
#include "library/install_causes.h"
#include "library/mod_catalog.h"
#include "library/mod_placement.h"
#include "library/platform/file_system.h"
#include "library/update_recovery.h"
#include "support/backend.h"
#include "support/game_fixture.h"
#include "support/test_recycle_bin.h"
#include "support/zip_writer.h"

namespace tolvane {
namespace {

using testing::MakeRawZip;
using testing::MakeZip;
using testing::RawZipEntry;
using testing::ZipEntry;
using Strings = std::vector<std::string>;

constexpr unsigned kYesNoQuestion = 0x24;
constexpr unsigned kOkError = 0x10;
constexpr int kNo = 7;

using Files = std::vector<std::pair<std::string, std::string>>;  // names and bytes

// Writes each file into the Downloads folder below `folder`; their paths, in
// the same order.
std::vector<std::wstring> WriteDownloads(const testing::TempFolder& folder, const Files& files) {
  std::vector<std::wstring> paths;
  for (const auto& [name, bytes] : files) {
    folder.WriteFile("Downloads/" + name, bytes);
    paths.push_back(folder.Path("Downloads/" + name));
  }
  return paths;
}

// Whose fault a failure was: the archive's, or the disk's, the game
// folder's or the installed copy's.
enum class Fault { kArchive, kElsewhere };

// The failure message's text with these lines below it, one per archive.
std::wstring FailureText(const std::vector<std::wstring>& lines, Fault fault = Fault::kArchive) {
  std::wstring text = fault == Fault::kArchive
                          ? L"Extraction of this mod appears to have failed.\n\nPlease check this is a valid "
                            L"Orlath mod file."
                          : L"The mod could not be installed.";
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? L"\n\n" : L"\n") + lines[i];
  return text;
}

// The message after an install that placed some mods and not others.
std::wstring PartlyInstalledText(const std::vector<std::string>& installed,
                                 const std::vector<std::wstring>& lines) {
  std::wstring text = L"Installed: ";
  for (std::size_t i = 0; i < installed.size(); ++i) {
    text += (i == 0 ? L"" : L", ") + std::wstring(installed[i].begin(), installed[i].end());
  }
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? L"\n\n" : L"\n") + lines[i];
  return text;
}

std::wstring Question(const std::wstring& mod) {
  return L"Would you like to activate this mod?\n\n\"" + mod + L"\"";
}

// The question asked for the first new mod of several.
std::wstring QuestionForAll(const std::wstring& mod) {
  return Question(mod) + L"\n\nYour answer applies to every other new mod of this install too.";
}

// An archive holding one mod folder, marked with a version.
std::string ModArchive(const std::string& folder, const std::string& version) {
  return MakeZip(
      {{folder + "/", "", true}, {folder + "/version.txt", version}, {folder + "/data/a.txt", "a"}});
}

// A game with a Recycle Bin, where replaced copies go.
class ModInstallTest : public testing::GameFixture {
 protected:
  const testing::TestRecycleBin bin{testing::TestRecycleBin::Start::kTrash};

  void Choose(const std::string& archiveName, const std::string& bytes) {
    temp.WriteFile("Downloads/" + archiveName, bytes);
    dialog.window.archiveChoice = temp.Path("Downloads/" + archiveName);
  }
  void Install() { InstallNewMod(dialog.Context(), dialog.curSel, dialog.activateChoice, dialog.monitor); }
  // A fresh dialog on the Documents folder of `scratch`, for one case of a table.
  void StartOver(const testing::TempFolder& scratch) {
    dialog = {};
    dialog.folders.documents = scratch.Path("Documents");
    dialog.folders.downloads = scratch.Path("Downloads");
  }
  void InstallArchive(const std::string& bytes) {
    Choose("mod.zip", bytes);
    Install();
  }
  std::string Version(const std::string& modFolder) const {
    return temp.ReadFile(InGame(modFolder + "/version.txt"));
  }
  std::vector<std::wstring> Captions() const {
    std::vector<std::wstring> captions;
    for (const auto& message : dialog.window.messages) captions.push_back(message.caption);
    return captions;
  }
  // The drive of GameFolder as the messages name it; where paths have no
  // drives, GameFolder itself.
  std::wstring Volume() const {
    const std::wstring game = GameFolderPath();
    return game.size() >= 2 && game[1] == L':' ? game.substr(0, 2) : game;
  }
  // The failure message alone, with these lines for the archives that failed.
  void ExpectOnlyFailureMessage(const std::vector<std::wstring>& lines, Fault fault = Fault::kArchive) const {
    ASSERT_EQ(dialog.window.messages.size(), 1u);
    const auto& message = dialog.window.messages[0];
    EXPECT_EQ(message.text, FailureText(lines, fault));
    EXPECT_EQ(message.caption, L"No valid mod found");
    EXPECT_EQ(message.style, kOkError);
  }
};

TEST_F(ModInstallTest, OpensTheFileDialogInDownloads) {
  Install();  // cancelled: no archive chosen
  ASSERT_EQ(dialog.window.archiveRequests.size(), 1u);
  const ArchiveDialogRequest& request = dialog.window.archiveRequests[0];
  EXPECT_EQ(request.initialFileName, *dialog.folders.downloads + L"\\");
  EXPECT_EQ(request.title, L"Install new mod");
  EXPECT_EQ(request.filter, L"All zips|*.zip||");
  EXPECT_EQ(request.defaultExtension, L"*.zip*");
  EXPECT_EQ(request.flags, 0x81004u);  // file must exist, hide read-only, explorer style
}

TEST_F(ModInstallTest, CancelledOrNoDownloadsChangesNothingButRepaints) {
  for (bool downloadsResolved : {true, false}) {
    SCOPED_TRACE(downloadsResolved);
    if (!downloadsResolved) dialog.folders.downloads.reset();
    MakeGameFolder("TempMods/leftover");
    Install();
    EXPECT_TRUE(dialog.window.messages.empty());
    EXPECT_TRUE(GameExists("TempMods/leftover"));
    EXPECT_EQ(ListGame(""), Strings{"TempMods"});
  }
  EXPECT_EQ(dialog.window.archiveRequests.size(), 1u);  // no dialog without Downloads
  EXPECT_EQ(dialog.modList.erasingInvalidations, 2);
}

TEST_F(ModInstallTest, NewModGoesWhereTheUserAnswers) {
  struct Case {
    int answer;
    const char* root;
    const wchar_t* row;
  };
  for (const Case& c :
       {Case{DialogWindow::kAnswerYes, "Mods", L"Ships*"}, Case{kNo, "inactivemods", L"Ships"}}) {
    SCOPED_TRACE(c.root);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.MakeFolder(InGame("Mods"));
    scratch.WriteFile("Downloads/ships.zip", ModArchive("Ships", "1"));
    dialog.window.archiveChoice = scratch.Path("Downloads/ships.zip");
    dialog.window.defaultAnswer = c.answer;
    dialog.activateChoice = 0;
    Install();

    ASSERT_EQ(dialog.window.messages.size(), 1u);
    EXPECT_EQ(dialog.window.messages[0].text, Question(L"Ships"));
    EXPECT_EQ(dialog.window.messages[0].caption, L"Should this mod be activated?");
    EXPECT_EQ(dialog.window.messages[0].style, kYesNoQuestion);
    EXPECT_EQ(scratch.ReadFile(InGame(std::string(c.root) + "/Ships/version.txt")), "1");
    EXPECT_EQ(scratch.List(InGame("TempMods")), Strings{});
    EXPECT_EQ(dialog.modList.Describe(), std::vector<std::wstring>{c.row});
    EXPECT_EQ(dialog.activateChoice, 0);  // a single archive never touches the pack's answer
  }
}

TEST_F(ModInstallTest, ReplacesAnInstalledCopyWhereItLies) {
  struct Case {
    const char* name;
    std::vector<const char*> installed;  // each holds version "old"
    const char* replaced;
    const char* untouched;
    Strings modsAfter;
  };
  const Case cases[] = {
      {"active copy", {"Mods/Ships"}, "Mods/Ships", nullptr, {"Ships"}},
      {"inactive copy", {"inactivemods/Ships"}, "inactivemods/Ships", nullptr, {}},
      {"copies in both", {"Mods/Ships", "inactivemods/Ships"}, "Mods/Ships", "inactivemods/Ships", {"Ships"}},
      {"copy in another case", {"Mods/SHIPS"}, "Mods/Ships", nullptr, {"Ships"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    StartOver(scratch);
    for (const char* copy : c.installed) {
      scratch.WriteFile(InGame(std::string(copy) + "/version.txt"), "old");
      scratch.WriteFile(InGame(std::string(copy) + "/old-only.txt"), "old");
    }
    scratch.WriteFile("Downloads/ships.zip", ModArchive("Ships", "new"));
    dialog.window.archiveChoice = scratch.Path("Downloads/ships.zip");
    Install();

    EXPECT_TRUE(dialog.window.messages.empty());
    EXPECT_EQ(scratch.ReadFile(InGame(std::string(c.replaced) + "/version.txt")), "new");
    EXPECT_FALSE(scratch.Exists(InGame(std::string(c.replaced) + "/old-only.txt")));
    if (c.untouched) {
      EXPECT_EQ(scratch.ReadFile(InGame(std::string(c.untouched) + "/version.txt")), "old");
    }
    EXPECT_EQ(scratch.List(InGame("Mods")), c.modsAfter);
    EXPECT_EQ(scratch.List(InGame("TempMods")), Strings{});
  }
}

// The first folder in NTFS order is installed, and the player learns that
// the others were not; they stay staged until the next install.
TEST_F(ModInstallTest, InstallsOnlyTheFirstFolderOfAnArchive) {
  Choose("TwoMods.zip", MakeZip({{"ModTwo/version.txt", "2"},
                                 {"ModOne/version.txt", "1"},
                                 {"extra.zip", ModArchive("C", "c")},
                                 {"notes.txt", "n"}}));
  Install();
  EXPECT_EQ(ListGame("Mods"), Strings{"ModOne"});
  EXPECT_EQ(ListGame("TempMods"), (Strings{"ModTwo", "extra.zip", "notes.txt"}));
  EXPECT_FALSE(GameExists("TempMods_b"));
  ASSERT_EQ(dialog.window.messages.size(), 2u);  // the question, then the note
  const auto& note = dialog.window.messages[1];
  EXPECT_EQ(note.text,
            L"The mod was installed.\n\nTwoMods.zip: holds 2 mod folders; only ModOne was installed");
  EXPECT_EQ(note.caption, L"Mod installed");
  EXPECT_EQ(note.style, 0x40u);
}

// Staging folders emptied by an install are gone after it.
TEST_F(ModInstallTest, EmptiedStagingFoldersAreRemoved) {
  const struct {
    const char* label;
    std::string archive;
  } cases[] = {
      {"a mod", ModArchive("Ships", "1")},
      {"a pack", MakeZip({{"a.zip", ModArchive("A", "a")}, {"b.zip", ModArchive("B", "b")}})},
      {"a broken archive", "not a zip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    InstallArchive(c.archive);
    EXPECT_FALSE(GameExists("TempMods"));
    EXPECT_FALSE(GameExists("TempMods_b"));
  }
}

// The question names the mod as the list will show it, and its folder
// where the two differ.
TEST_F(ModInstallTest, TheQuestionNamesTheModByItsReadme) {
  InstallArchive(MakeZip({{"ArmsArmour/readme.html", "<body><h1>Arms & Armour</h1><p>Steel.</p></body>"}}));
  InstallArchive(MakeZip({{"Ships/readme.html", "<body><h1>Ships</h1><p>Sails.</p></body>"}}));
  ASSERT_EQ(dialog.window.messages.size(), 2u);
  EXPECT_EQ(dialog.window.messages[0].text, Question(L"Arms & Armour") + L" (ArmsArmour)");
  EXPECT_EQ(dialog.window.messages[1].text, Question(L"Ships"));
}

// An archive without a top folder is a mod when a readme.html stands at its
// top: the whole top level, named after the archive. Otherwise the first
// folder is the mod, and an archive of archives a pack, as ever.
TEST_F(ModInstallTest, AnArchiveWithoutATopFolder) {
  const std::string loose = MakeZip({{"readme.html", "<h1>Loose</h1>"}, {"data/x.xml", "x"}});
  const struct {
    const char* label;
    const char* archive;  // its file name
    std::string bytes;
    Strings mods;               // the tree of Mods afterwards
    Strings staged;             // what stays in TempMods
    std::wstring failure = {};  // the failure message's line; none when empty
  } cases[] = {
      {"readme.html beside folders",
       "LooseFiles.zip",
       MakeZip({{"readme.html", "r"}, {"data/x.xml", "x"}, {"maps/", "", true}}),
       {"LooseFiles/", "LooseFiles/data/", "LooseFiles/data/x.xml", "LooseFiles/maps/",
        "LooseFiles/readme.html"},
       {}},
      {"readme.html and files only",
       "Loose Files.ZIP",
       MakeZip({{"ReadMe.HTML", "r"}, {"x.xml", "x"}}),
       {"Loose Files/", "Loose Files/ReadMe.HTML", "Loose Files/x.xml"},
       {}},
      {"readme.txt beside one folder",
       "LooseFiles.zip",
       MakeZip({{"readme.txt", "r"}, {"data/x.xml", "x"}}),
       {"data/", "data/x.xml"},
       {"readme.txt"}},
      {"files only",
       "LooseFiles.zip",
       MakeZip({{"notes.txt", "n"}, {"x.xml", "x"}}),
       {},
       {},
       L"LooseFiles.zip: holds no mod folder"},
      {"readme.html beside archives: a pack",
       "pack.zip",
       MakeZip({{"readme.html", "r"}, {"a.zip", ModArchive("A", "a")}}),
       {"A/", "A/data/", "A/data/a.txt", "A/version.txt"},
       {}},
      {"inside a pack, named after the inner archive",
       "pack.zip",
       MakeZip({{"Loose.zip", loose}, {"other.zip", ModArchive("Other", "o")}}),
       {"Loose/", "Loose/data/", "Loose/data/x.xml", "Loose/readme.html", "Other/", "Other/data/",
        "Other/data/a.txt", "Other/version.txt"},
       {}},
      {"named as no mod folder can be",
       ".hidden.zip",
       loose,
       {},
       {},
       L".hidden.zip: the name \".hidden\" cannot be used for a mod folder"},
      {"named with a trailing space",
       "Trailing .zip",
       loose,
       {},
       {},
       L"Trailing .zip: the name \"Trailing \" cannot be used for a mod folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.MakeFolder(InGame(""));
    scratch.WriteFile(std::string("Downloads/") + c.archive, c.bytes);
    dialog.window.archiveChoice = scratch.Path(std::string("Downloads/") + c.archive);
    Install();
    EXPECT_EQ(scratch.Tree(InGame("Mods")), c.mods);
    EXPECT_EQ(scratch.Tree(InGame("TempMods")), c.staged);
    if (c.failure.empty()) {
      EXPECT_EQ(Captions(), std::vector<std::wstring>{L"Should this mod be activated?"});
    } else {
      ExpectOnlyFailureMessage({c.failure});
    }
  }
}

TEST_F(ModInstallTest, TheQuestionNamesALooseModAfterItsArchive) {
  Choose("LooseFiles.zip", MakeZip({{"readme.html", "<body><h1>Loose Files</h1></body>"}, {"x.xml", "x"}}));
  Install();
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, Question(L"Loose Files") + L" (LooseFiles)");
}

// Remains of a replaced copy that could not be removed, and whatever the last
// archive left, never mix with the next install.
TEST_F(ModInstallTest, EachInstallStartsWithAnEmptyStagingFolder) {
  WriteGameFile("TempMods/.replaced/locked.dat", "remains");
  WriteGameFile("TempMods/Other/version.txt", "from the last archive");
  InstallArchive(ModArchive("Ships", "1"));
  EXPECT_EQ(Version("Mods/Ships"), "1");
  EXPECT_EQ(ListGame("TempMods"), Strings{});
}

TEST_F(ModInstallTest, CreatesModsWhenMissing) {
  InstallArchive(ModArchive("Ships", "1"));
  EXPECT_EQ(Version("Mods/Ships"), "1");
}

TEST_F(ModInstallTest, ArchivesWithoutAModShowTheFailureMessage) {
  struct Case {
    const char* name;
    std::string bytes;
    const wchar_t* line;
  };
  const Case cases[] = {
      {"files only", MakeZip({{"readme.txt", "x"}, {"data.bin", "y"}}), L"mod.zip: holds no mod folder"},
      {"only a dot-folder", MakeZip({{".hidden/version.txt", "x"}}), L"mod.zip: holds no mod folder"},
      {"no entries", MakeZip({}), L"mod.zip: holds no mod folder"},
      {"not a zip", "this is not an archive", L"mod.zip: not a zip archive"},
      {"truncated", ModArchive("Ships", "1").substr(0, 40),
       L"mod.zip: incomplete: the archive ends early (was the download interrupted?)"},
      {"empty file", "", L"mod.zip: not a zip archive"},
      {"pack of archives without folders",
       MakeZip({{"a.zip", MakeZip({{"x.txt", "x"}})}, {"b.zip", MakeZip({{"y.txt", "y"}})}}),
       L"mod.zip: none of its archives holds a mod folder"},
      {"only a dot-folder named like an archive", MakeZip({{".pack.zip/", "", true}}),
       L"mod.zip: holds no mod folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.window = {};
    InstallArchive(c.bytes);
    ExpectOnlyFailureMessage({c.line});
    EXPECT_FALSE(GameExists("TempMods"));
    EXPECT_FALSE(GameExists("TempMods_b"));
    EXPECT_EQ(ListGame(""), Strings{});
  }
}

// Before the game's first start there is no GameFolder: the install makes
// what is missing of it, whatever of it stands already.
TEST_F(ModInstallTest, AFirstStartMakesTheGameFolder) {
  for (const char* present : {"", "My Games"}) {
    SCOPED_TRACE(present);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.MakeFolder(std::string("Documents/") + present);
    scratch.WriteFile("Downloads/ships.zip", ModArchive("Ships", "1"));
    dialog.window.archiveChoice = scratch.Path("Downloads/ships.zip");
    Install();
    EXPECT_EQ(Captions(), std::vector<std::wstring>{L"Should this mod be activated?"});
    EXPECT_EQ(scratch.ReadFile(InGame("Mods/Ships/version.txt")), "1");
    EXPECT_EQ(scratch.List(InGame("")), Strings{"Mods"});
    EXPECT_EQ(dialog.modList.Describe(), std::vector<std::wstring>{L"Ships*"});
  }
}

TEST_F(ModInstallTest, PackAsksOnceAndRemembersTheAnswerUntilTheNextPack) {
  for (int answer : {kNo, DialogWindow::kAnswerYes}) {
    SCOPED_TRACE(answer);
    dialog.window = {};
    dialog.window.defaultAnswer = answer;
    const std::string suffix = answer == kNo ? "1" : "2";
    InstallArchive(MakeZip({{"a.zip", ModArchive("A" + suffix, "a")},
                            {"b.zip", ModArchive("B" + suffix, "b")},
                            {"c.zip", ModArchive("C" + suffix, "c")}}));
    EXPECT_EQ(Captions(), std::vector<std::wstring>{L"Should this mod be activated?"});
    const std::string root = answer == kNo ? "inactivemods/" : "Mods/";
    EXPECT_EQ(ListGame(root), (Strings{"A" + suffix, "B" + suffix, "C" + suffix}));
    EXPECT_EQ(Version(root + "B" + suffix), "b");
    EXPECT_EQ(dialog.activateChoice, answer == kNo ? 0 : 1);
    EXPECT_FALSE(GameExists("TempMods"));
    EXPECT_FALSE(GameExists("TempMods_b"));  // the last archive held only its mod
  }
}

TEST_F(ModInstallTest, PackReplacesInstalledModsWithoutAsking) {
  WriteGameFile("Mods/A/version.txt", "old");
  WriteGameFile("inactivemods/B/version.txt", "old");
  InstallArchive(MakeZip({{"a.zip", ModArchive("A", "new")}, {"b.zip", ModArchive("B", "new")}}));
  EXPECT_TRUE(dialog.window.messages.empty());
  EXPECT_EQ(dialog.activateChoice, -1);
  EXPECT_EQ(Version("Mods/A"), "new");
  EXPECT_EQ(Version("inactivemods/B"), "new");
  EXPECT_EQ(dialog.modList.Describe(), (std::vector<std::wstring>{L"A*", L"B"}));
}

// A pack installs its archives in the order NTFS lists them, whatever order
// they were made in: of two archives holding one mod, the later one wins.
// Byte order would put "b.zip" last; NTFS order puts "_x.zip" last.
TEST_F(ModInstallTest, PackInstallsItsArchivesInNtfsOrder) {
  InstallArchive(MakeZip({{"_x.zip", ModArchive("Ships", "x")},
                          {"b.zip", ModArchive("Ships", "b")},
                          {"A.zip", ModArchive("Ships", "a")},
                          {"notes.txt", "not an archive"}}));
  EXPECT_EQ(Version("Mods/Ships"), "x");
  EXPECT_EQ(dialog.window.messages.size(), 1u);  // asked for the first, replaced by the others
}

TEST_F(ModInstallTest, PackPassesOverArchivesWithoutAMod) {
  InstallArchive(MakeZip({{"mod.zip", ModArchive("Ships", "1")}, {"junk.ZIP", MakeZip({{"loose.txt", "x"}})}}));
  EXPECT_EQ(Captions(), std::vector<std::wstring>{L"Should this mod be activated?"});
  EXPECT_EQ(Version("Mods/Ships"), "1");
  EXPECT_FALSE(GameExists("TempMods"));
  EXPECT_FALSE(GameExists("TempMods_b"));  // mod.zip came last and held only its mod
}

// Each archive of a pack is placed or not on its own; one failure message
// follows the pack when any of them did not install.
TEST_F(ModInstallTest, PackWithABadArchivePlacesTheOthersAndFailsOnce) {
  WriteGameFile("Mods/B/version.txt", "old");
  RawZipEntry damaged;
  damaged.name = "B/version.txt";
  damaged.data = "new";
  damaged.crc = 1;
  InstallArchive(MakeZip({{"a.zip", ModArchive("A", "a")},
                          {"b.zip", MakeRawZip({damaged})},
                          {"c.zip", "not a zip at all"},
                          {"d.zip", ModArchive("D", "d")}}));
  EXPECT_EQ(Captions(),
            (std::vector<std::wstring>{L"Should this mod be activated?", L"Some mods were not installed"}));
  EXPECT_EQ(dialog.window.messages[1].text,
            L"Installed: A, D\n\nb.zip (in mod.zip): damaged at entry B/version.txt\n"
            L"c.zip (in mod.zip): not a zip archive");
  EXPECT_EQ(Version("Mods/A"), "a");
  EXPECT_EQ(Version("Mods/B"), "old");
  EXPECT_EQ(Version("Mods/D"), "d");
  EXPECT_EQ(dialog.modList.Describe(), (std::vector<std::wstring>{L"A*", L"B*", L"D*"}));
  EXPECT_FALSE(GameExists("TempMods"));
}

TEST_F(ModInstallTest, ListDisabledByTheSwitchStaysDisabled) {
  dialog.modList.enabled = false;
  InstallArchive(ModArchive("Ships", "1"));
  EXPECT_FALSE(dialog.modList.enabled);
}

// A mod that cannot be placed is not thrown away in silence.
TEST_F(ModInstallTest, AModThatCannotBePlacedShowsTheFailureMessage) {
  struct Case {
    const char* name;
    const char* file;  // a file standing where the mod would go
    int answer;
    const wchar_t* line;
  };
  const Case cases[] = {
      {"a file of the mod's name in Mods", "Mods/Ships", DialogWindow::kAnswerYes,
       L"ships.zip: a file named Ships in Mods is in the way"},
      {"Mods is a file", "Mods", DialogWindow::kAnswerYes,
       L"ships.zip: a file named Mods in Orlath is in the way"},
      {"inactivemods is a file", "inactivemods", kNo,
       L"ships.zip: a file named inactivemods in Orlath is in the way"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    StartOver(scratch);
    dialog.window.defaultAnswer = c.answer;
    scratch.WriteFile(InGame(c.file), "a file, not a mod");
    scratch.WriteFile("Downloads/ships.zip", ModArchive("Ships", "1"));
    dialog.window.archiveChoice = scratch.Path("Downloads/ships.zip");
    Install();
    EXPECT_EQ(dialog.window.messages.back().caption, L"No valid mod found");
    EXPECT_EQ(dialog.window.messages.back().text, FailureText({c.line}, Fault::kElsewhere));
    EXPECT_EQ(scratch.ReadFile(InGame(c.file)), "a file, not a mod");
    EXPECT_FALSE(scratch.Exists(InGame("TempMods")));
  }
}

// A mod whose folder name would make its path longer than 259 characters is
// not placed, and the staged folder goes. The name here fits in Mods and in
// TempMods but not in inactivemods.
TEST_F(ModInstallTest, NameTooLongForAPathIsNotPlaced) {
  const std::string game = std::string(120, 'd') + "/Documents/My Games/Orlath";
  dialog.folders.documents = temp.Path(std::string(120, 'd') + "/Documents");
  temp.MakeFolder(game);
  const std::size_t inactiveRoot = (GameFolderPath() + L"\\inactivemods\\").size();
  ASSERT_LT(inactiveRoot, 240u);
  const std::string name(260 - inactiveRoot, 'n');
  struct Case {
    int answer;
    Strings inMods;
    std::vector<std::wstring> captions;
  };
  const std::wstring question = L"Should this mod be activated?";
  for (const Case& c :
       {Case{kNo, {}, {question, L"No valid mod found"}}, Case{DialogWindow::kAnswerYes, {name}, {question}}}) {
    SCOPED_TRACE(c.answer);
    dialog.window = {};
    dialog.window.defaultAnswer = c.answer;
    Choose("long.zip", MakeZip({{name + "/", "", true}, {name + "/a", "a"}}));
    Install();
    EXPECT_EQ(Captions(), c.captions);
    if (c.answer == kNo) {
      EXPECT_EQ(dialog.window.messages.back().text,
                FailureText({L"long.zip: the path to " + std::wstring(name.begin(), name.end()) +
                             L" in inactivemods would be too long"},
                            Fault::kElsewhere));
    }
    EXPECT_EQ(temp.List(game + "/Mods"), c.inMods);
    EXPECT_EQ(temp.List(game + "/inactivemods"), Strings{});
    EXPECT_EQ(temp.List(game + "/TempMods"), Strings{});
  }
}

// ---- An install places a mod whole or not at all ----

// An update over an installed copy that must survive untouched.
class ModUpdateTest : public ModInstallTest {
 protected:
  ModUpdateTest() {
    WriteGameFile("Mods/Ships/version.txt", "old");
    WriteGameFile("Mods/Ships/saves/slot1", "progress");
  }
  void ExpectInstalledCopyUntouched() const {
    EXPECT_EQ(ListGame("Mods"), Strings{"Ships"});
    EXPECT_EQ(ListGame("Mods/Ships"), (Strings{"saves", "version.txt"}));
    EXPECT_EQ(Version("Mods/Ships"), "old");
    EXPECT_EQ(temp.ReadFile(InGame("Mods/Ships/saves/slot1")), "progress");
    EXPECT_EQ(ListGame("inactivemods"), Strings{});
    EXPECT_EQ(dialog.modList.Describe(), std::vector<std::wstring>{L"Ships*"});
  }
  void ExpectFailedAndTidy(const std::wstring& line, Fault fault = Fault::kArchive) const {
    ExpectOnlyFailureMessage({line}, fault);
    EXPECT_EQ(ListGame("TempMods"), Strings{});
    EXPECT_EQ(ListGame("TempMods_b"), Strings{});
  }
};

// The new version of Ships, with one odd entry beside its files.
std::string UpdateWith(const RawZipEntry& odd) {
  RawZipEntry version;
  version.name = "Ships/version.txt";
  version.data = "new";
  RawZipEntry data;
  data.name = "Ships/data/a.txt";
  data.data = std::string(5000, 'a');
  return MakeRawZip({version, data, odd});
}

RawZipEntry OddEntry(const std::function<void(RawZipEntry&)>& change) {
  RawZipEntry entry;
  entry.name = "Ships/odd.bin";
  entry.data = std::string(3000, 'o');
  change(entry);
  return entry;
}

TEST_F(ModUpdateTest, AnArchiveThatDoesNotExtractWholeLeavesTheInstalledCopy) {
  const struct {
    const char* label;
    RawZipEntry odd;
    const wchar_t* line;
  } cases[] = {
      {"LZMA entry", OddEntry([](RawZipEntry& e) { e.method = 14; }),
       L"mod.zip: compression method LZMA (14) not supported"},
      {"bzip2 entry", OddEntry([](RawZipEntry& e) { e.method = 12; }),
       L"mod.zip: compression method bzip2 (12) not supported"},
      {"encrypted entry", OddEntry([](RawZipEntry& e) { e.encrypted = true; }), L"mod.zip: encrypted"},
      {"CRC mismatch", OddEntry([](RawZipEntry& e) { e.crc = 1; }),
       L"mod.zip: damaged at entry Ships/odd.bin"},
      {"truncated entry",
       OddEntry([](RawZipEntry& e) { e.storedBytes = testing::Deflate(e.data).substr(0, 10); }),
       L"mod.zip: damaged at entry Ships/odd.bin"},
      {"unsafe entry beside good ones", OddEntry([](RawZipEntry& e) { e.name = "Ships/../../escape.txt"; }),
       L"mod.zip: entry Ships/../../escape.txt cannot be extracted safely"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    dialog.window = {};
    InstallArchive(UpdateWith(c.odd));
    ExpectInstalledCopyUntouched();
    ExpectFailedAndTidy(c.line);
  }
  dialog.window = {};
  InstallArchive(UpdateWith(OddEntry([](RawZipEntry&) {})));
  EXPECT_EQ(Version("Mods/Ships"), "new");
  EXPECT_FALSE(GameExists("Mods/Ships/saves"));
  EXPECT_TRUE(dialog.window.messages.empty());
}

TEST_F(ModUpdateTest, AFullDiskLeavesTheInstalledCopy) {
  const std::string update = UpdateWith(OddEntry([](RawZipEntry&) {}));
  const struct {
    const char* label;
    ExtractionFaults faults;
    std::wstring line;
  } cases[] = {
      {"the archive declares more than the free space",
       {/*freeSpace=*/4000, {}, {}},
       L"mod.zip: needs 7.8 KB of free space on " + GameFolderPath() + L", 3.9 KB free"},
      {"the disk fills up while writing",
       {{}, /*writableBytes=*/5002, {}},
       L"mod.zip: not enough free space on " + Volume() + L" (entry Ships/data/a.txt could not be written)"},
      {"the disk is already full",
       {{}, /*writableBytes=*/0, {}},
       L"mod.zip: not enough free space on " + Volume() + L" (entry Ships/version.txt could not be written)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    dialog.window = {};
    ScopedExtractionFaults faults(c.faults);
    InstallArchive(update);
    ExpectInstalledCopyUntouched();
    ExpectFailedAndTidy(c.line, Fault::kElsewhere);
  }
}

TEST_F(ModInstallTest, ANewModFromAFullDiskIsNotPlacedHalfWritten) {
  ScopedExtractionFaults faults({{}, /*writableBytes=*/100, {}});
  InstallArchive(MakeZip({{"Ships/a.txt", std::string(90, 'a')}, {"Ships/b.txt", std::string(90, 'b')}}));
  ExpectOnlyFailureMessage(
      {L"mod.zip: not enough free space on " + Volume() + L" (entry Ships/b.txt could not be written)"},
      Fault::kElsewhere);
  EXPECT_FALSE(GameExists("Mods"));
  EXPECT_FALSE(GameExists("inactivemods"));
  EXPECT_EQ(ListGame("TempMods"), Strings{});
}

// Every name that a copy could be set aside under is taken: the installed
// copy stays, and the line says so.
TEST_F(ModUpdateTest, ACopyThatCannotBeSetAsideStaysAndSaysSo) {
  MakeGameFolder("inactivemods/Ships (previous)");
  for (int n = 2; n <= 100; ++n) MakeGameFolder("inactivemods/Ships (previous " + std::to_string(n) + ")");
  InstallArchive(ModArchive("Ships", "new"));
  ExpectOnlyFailureMessage({L"mod.zip: the installed copy in Mods could not be set aside"},
                           Fault::kElsewhere);
  EXPECT_EQ(Version("Mods/Ships"), "old");
  EXPECT_EQ(temp.ReadFile(InGame("Mods/Ships/saves/slot1")), "progress");
  EXPECT_EQ(ListGame("TempMods"), Strings{});
}

// The replaced copy, with what the player added to it, can be got back.
TEST_F(ModUpdateTest, TheReplacedCopyGoesToTheRecycleBin) {
  WriteGameFile("Mods/Ships/my notes.txt", "added by the player");
  InstallArchive(ModArchive("Ships", "new"));
  EXPECT_TRUE(dialog.window.messages.empty());
  EXPECT_EQ(Version("Mods/Ships"), "new");
  EXPECT_EQ(ListGame("inactivemods"), Strings{});
  EXPECT_EQ(testing::ReadFileAt(bin.Files() / "Ships (previous)" / "my notes.txt"), "added by the player");
  EXPECT_EQ(testing::ReadFileAt(bin.Files() / "Ships (previous)" / "saves" / "slot1"), "progress");
}

// A copy the bin refuses is never deleted for good: it stays where the
// player sees it, and the install says where, in a message that is no failure.
TEST_F(ModUpdateTest, ACopyTheRecycleBinRefusesStaysAsAnInactiveMod) {
  const ScopedFileSystemFaults faults({{}, true});
  InstallArchive(ModArchive("Ships", "new"));
  EXPECT_EQ(Version("Mods/Ships"), "new");
  EXPECT_EQ(Version("inactivemods/Ships (previous)"), "old");
  EXPECT_EQ(temp.ReadFile(InGame("inactivemods/Ships (previous)/saves/slot1")), "progress");
  EXPECT_EQ(dialog.modList.Describe(), (std::vector<std::wstring>{L"Ships*", L"Ships (previous)"}));
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  const auto& message = dialog.window.messages[0];
  EXPECT_EQ(message.text,
            L"The mod was installed.\n\nmod.zip: the copy it replaced could not go to the Recycle Bin; it "
            L"stays as the inactive mod \"Ships (previous)\"");
  EXPECT_EQ(message.caption, L"Mod installed");
  EXPECT_EQ(message.style, 0x40u);
}

// With an archive that failed, the failure message tells of the kept copy too.
TEST_F(ModUpdateTest, AFailureMessageTellsOfAKeptCopyBelowTheFailures) {
  const ScopedFileSystemFaults faults({{}, true});
  const std::vector<std::wstring> paths =
      WriteDownloads(temp, {{"Ships.zip", ModArchive("Ships", "new")}, {"Broken.zip", "not a zip"}});
  InstallArchives(dialog.Context(), paths, dialog.curSel, dialog.monitor);
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(
      dialog.window.messages[0].text,
      L"Installed: Ships\n\nBroken.zip: not a zip archive\n\nShips.zip: the copy it replaced could not go "
      L"to the Recycle Bin; it stays as the inactive mod \"Ships (previous)\"");
  EXPECT_EQ(dialog.window.messages[0].caption, L"Some mods were not installed");
  EXPECT_EQ(Version("Mods/Ships"), "new");
  EXPECT_EQ(Version("inactivemods/Ships (previous)"), "old");
}

// A stop asked for at any point of an install (listing, extracting,
// placing, before the set-aside of a replace) leaves every installed copy as
// it was or replaced whole, places each mod whole or not at all, removes
// staging and shows no failure. Each case stops at one more poll, until an
// install runs to its end.
TEST_F(ModInstallTest, AStopAnywhereLeavesEveryModWholeAndNoStaging) {
  using FileMap = std::map<std::string, std::string>;
  const FileMap oldShips{{"saves/slot1", "progress"}, {"version.txt", "old"}};
  const FileMap newShips{{"data/a.txt", "a"}, {"version.txt", "new"}};
  const FileMap oars{{"data/a.txt", "a"}, {"version.txt", "1"}};
  const std::string pack = MakeZip({{"a.zip", ModArchive("Ships", "new")}, {"b.zip", ModArchive("Oars", "1")}});
  bool ranToItsEnd = false;
  for (int stopAt = 1; !ranToItsEnd; ++stopAt) {
    SCOPED_TRACE(stopAt);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.WriteFile(InGame("Mods/Ships/version.txt"), "old");
    scratch.WriteFile(InGame("Mods/Ships/saves/slot1"), "progress");
    scratch.WriteFile("Downloads/pack.zip", pack);
    dialog.window.archiveChoice = scratch.Path("Downloads/pack.zip");
    dialog.monitor.stopFromPoll = stopAt;
    Install();
    ranToItsEnd = dialog.monitor.polls < stopAt;

    for (const std::wstring& caption : Captions()) EXPECT_NE(caption, L"No valid mod found");
    const FileMap ships = testing::FilesBelow(scratch.root() / InGame("Mods/Ships"));
    EXPECT_TRUE(ships == oldShips || ships == newShips);
    const FileMap placedOars = testing::FilesBelow(scratch.root() / InGame("Mods/Oars"));
    EXPECT_TRUE(placedOars.empty() || placedOars == oars);
    if (!placedOars.empty()) {
      EXPECT_EQ(ships, newShips);  // in the pack's order
    }
    EXPECT_EQ(scratch.List(InGame("inactivemods")), Strings{});
    EXPECT_FALSE(scratch.Exists(InGame("TempMods")));
    EXPECT_FALSE(scratch.Exists(InGame("TempMods_b")));
    if (ranToItsEnd) {
      EXPECT_EQ(Captions(), std::vector<std::wstring>{L"Should this mod be activated?"});
      EXPECT_EQ(ships, newShips);
      EXPECT_EQ(placedOars, oars);
    }
  }
}

// The dialog hears of each archive, "n of m" within a pack, and of the
// bytes written of each, up to all of them.
TEST_F(ModInstallTest, TheMonitorHearsOfEachArchiveAndItsBytes) {
  Choose("pack.zip", MakeZip({{"a.zip", ModArchive("Ships", "1")}, {"b.zip", ModArchive("Oars", "1")}}));
  Install();
  EXPECT_EQ(dialog.monitor.itemsBegun,
            (std::vector<std::wstring>{L"pack.zip 1/1", L"a.zip (in pack.zip) 1/2", L"b.zip (in pack.zip) 2/2"}));
  ASSERT_FALSE(dialog.monitor.advances.empty());
  for (const auto& [written, total] : dialog.monitor.advances) EXPECT_LE(written, total);
  const auto& [lastWritten, lastTotal] = dialog.monitor.advances.back();
  EXPECT_EQ(lastWritten, lastTotal);
  EXPECT_EQ(lastTotal, 2u);  // "1" and "a" of the last archive's mod
}

// What a staging folder keeps that cannot be removed is never taken for part
// of the next archive.
TEST_F(ModInstallTest, AStagingFolderThatCannotBeEmptiedInstallsNothing) {
  WriteGameFile("TempMods/Ships/locked.txt", "left by someone");
  temp.SetReadOnly(InGame("TempMods/Ships/locked.txt"), true);
  InstallArchive(ModArchive("Other", "1"));
  ExpectOnlyFailureMessage({L"mod.zip: the folder TempMods in Orlath could not be emptied"},
                           Fault::kElsewhere);
  EXPECT_FALSE(GameExists("Mods"));
  EXPECT_EQ(ListGame("TempMods"), Strings{"Ships"});
  temp.SetReadOnly(InGame("TempMods/Ships/locked.txt"), false);
}

// The program ended after the installed copy was set aside: the next install
// neither wipes nor hides it.
TEST_F(ModUpdateTest, ACopySetAsideBeforeTheProgramEndedSurvivesTheNextInstall) {
  struct ProgramEnded {};
  MakeGameFolder("TempMods/Ships");
  int calls = 0;
  const FolderMove endingAfterSetAside = [&](const std::wstring& from, const std::wstring& to) {
    if (++calls == 2) throw ProgramEnded{};
    return MoveWithoutReplacing(from, to);
  };
  const ModRoots roots{GamePathOf(L"Mods"), GamePathOf(L"inactivemods")};
  EXPECT_THROW(ReplaceInstalledCopy(GamePathOf(L"TempMods\\Ships"), roots.active, L"Ships", roots,
                                    endingAfterSetAside),
               ProgramEnded);
  dialog.window.defaultAnswer = kNo;
  InstallArchive(ModArchive("Other", "1"));
  EXPECT_EQ(Version("inactivemods/Ships (previous)"), "old");
  EXPECT_EQ(temp.ReadFile(InGame("inactivemods/Ships (previous)/saves/slot1")), "progress");
  EXPECT_EQ(dialog.modList.Describe(), (std::vector<std::wstring>{L"Other", L"Ships (previous)"}));
}

// A file named as Windows names a device is still an archive: it is opened
// by its full name, never as the device.
TEST_F(ModInstallTest, AnArchiveNamedAsADeviceInstalls) {
  const std::wstring path = temp.Path("Downloads") + L"\\CON.zip";
  // Windows itself reaches such a file only by the "\\?\" form of its path;
  // the test's folder is removed through files that it can name.
  const std::filesystem::path file = testing::PosixBackend() ? temp.root() / "Downloads" / "CON.zip"
                                                             : std::filesystem::path(L"\\\\?\\" + path);
  testing::WriteFileAt(file, ModArchive("Ships", "1"));
  dialog.window.archiveChoice = path;
  Install();
  std::filesystem::remove(file);
  EXPECT_EQ(Captions(), std::vector<std::wstring>{L"Should this mod be activated?"});
  EXPECT_EQ(Version("Mods/Ships"), "1");
}

// ---- An update interrupted, and the next start ----

std::wstring Finished(const std::wstring& mod, const std::wstring& how) {
  return L"An update of \"" + mod + L"\" was interrupted; it has now been " + how + L".";
}

// An update of "Big" is stopped as if killed before each change it makes to
// the disk in turn (moves, deletions, recycling), until one runs to its
// end. The next start leaves Big whole, old with the player's files or new,
// listed once (beside the copy the bin refused, where it did), nothing in
// staging, and tells the player once what it finished or undid.
TEST_F(ModInstallTest, AnUpdateStoppedAtAnyChangeIsFinishedOrUndoneAtTheNextStart) {
  for (const bool binRefuses : {false, true}) {
    bool ranToItsEnd = false;
    for (int stopAt = 1; !ranToItsEnd; ++stopAt) {
      SCOPED_TRACE((binRefuses ? "the bin refuses, stopped before change " : "stopped before change ") +
                   std::to_string(stopAt));
      testing::TempFolder scratch;
      StartOver(scratch);
      scratch.WriteFile(InGame("Mods/Big/version.txt"), "old");
      scratch.WriteFile(InGame("Mods/Big/my_notes.txt"), "mine");
      scratch.WriteFile(InGame("Mods/Big/data/d00/player_save.cfg"), "saved");
      scratch.WriteFile("Downloads/Big.zip", ModArchive("Big", "new"));
      dialog.window.archiveChoice = scratch.Path("Downloads/Big.zip");
      {
        const ScopedFileSystemFaults faults({{}, binRefuses, stopAt});
        try {
          Install();
          ranToItsEnd = true;
        } catch (const FileSystemStopped&) {
        }
      }
      const bool recorded = scratch.Exists(InGame("TempMods_update.txt"));
      EXPECT_FALSE(ranToItsEnd && recorded);
      const ScopedFileSystemFaults faults({{}, binRefuses});
      for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        dialog.window = {};
        RecoverInterruptedWork(dialog.game, dialog.window);
        RefreshModList(dialog.Context(), dialog.curSel);
        const std::string version = scratch.ReadFile(InGame("Mods/Big/version.txt"));
        ASSERT_TRUE(version == "old" || version == "new") << version;
        const bool kept = scratch.Exists(InGame("inactivemods/Big (previous)"));
        const std::string oldCopy = version == "old" ? "Mods/Big/" : "inactivemods/Big (previous)/";
        if (version == "old" || kept) {
          EXPECT_EQ(scratch.ReadFile(InGame(oldCopy + "my_notes.txt")), "mine");
          EXPECT_EQ(scratch.ReadFile(InGame(oldCopy + "data/d00/player_save.cfg")), "saved");
        }
        EXPECT_TRUE(!kept || (binRefuses && version == "new"));
        EXPECT_EQ(dialog.modList.Describe(), kept ? (std::vector<std::wstring>{L"Big*", L"Big (previous)"})
                                                  : std::vector<std::wstring>{L"Big*"});
        EXPECT_FALSE(scratch.Exists(InGame("TempMods")));
        EXPECT_FALSE(scratch.Exists(InGame("TempMods_b")));
        EXPECT_FALSE(scratch.Exists(InGame("TempMods_update.txt")));
        if (start == 1 && recorded) {
          std::wstring told = Finished(L"Big", version == "new" ? L"completed" : L"undone");
          if (kept) {
            told +=
                L"\n\nThe copy it replaced could not go to the Recycle Bin; it stays as the inactive mod "
                L"\"Big (previous)\".";
          }
          ASSERT_EQ(dialog.window.messages.size(), 1u);
          EXPECT_EQ(dialog.window.messages[0].text, told);
          EXPECT_EQ(dialog.window.messages[0].caption, L"Update interrupted");
        } else {
          EXPECT_TRUE(dialog.window.messages.empty());
        }
      }
    }
  }
}

// What the record of an update of Big would say, in its file's words.
std::string RecordText(const std::wstring& installed, const std::wstring& aside, const std::wstring& staged,
                       const char* entries = "1") {
  const auto utf8 = [](const std::wstring& text) { return std::string(text.begin(), text.end()); };
  return "Tolvane update record 1\nmod=Big\ninstalled=" + utf8(installed) + "\naside=" + utf8(aside) +
         "\nstaged=" + utf8(staged) + "\nentries=" + entries + "\n";
}

// The set-aside copy and a whole new copy in staging, which a sound record
// would finish: a record that is not one, or one that names other folders,
// is left alone with a line in the debug output, and so is staging.
TEST_F(ModInstallTest, ARecordThatIsNotAnUpdatesIsLeftAlone) {
  const std::wstring mods = GamePathOf(L"Mods\\Big");
  const std::wstring aside = GamePathOf(L"inactivemods\\Big (previous)");
  const std::wstring staged = GamePathOf(L"TempMods\\Big");
  const std::string sound = RecordText(mods, aside, staged);
  const struct {
    const char* label;
    std::string record;
  } cases[] = {
      {"not a record", "Tolvane was here"},
      {"cut short", sound.substr(0, sound.size() / 2)},
      {"a line too many", sound + "extra=1\n"},
      {"entries not a number", RecordText(mods, aside, staged, "many")},
      {"the mod's place outside Mods", RecordText(GamePathOf(L"Elsewhere\\Big"), aside, staged)},
      {"set aside in Mods", RecordText(mods, GamePathOf(L"Mods\\Big (previous)"), staged)},
      {"set aside under another mod's name", RecordText(mods, GamePathOf(L"inactivemods\\Other"), staged)},
      {"staged outside staging", RecordText(mods, aside, GamePathOf(L"inactivemods\\Big"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.WriteFile(InGame("inactivemods/Big (previous)/version.txt"), "old");
    scratch.WriteFile(InGame("TempMods/Big/version.txt"), "new");
    scratch.MakeFolder(InGame("Mods"));
    scratch.WriteFile(InGame("TempMods_update.txt"), c.record);
    const ScopedDebugLines debug;
    RecoverInterruptedWork(dialog.game, dialog.window);
    EXPECT_TRUE(dialog.window.messages.empty());
    EXPECT_EQ(scratch.ReadFile(InGame("TempMods_update.txt")), c.record);
    EXPECT_EQ(scratch.ReadFile(InGame("inactivemods/Big (previous)/version.txt")), "old");
    EXPECT_EQ(scratch.ReadFile(InGame("TempMods/Big/version.txt")), "new");
    EXPECT_FALSE(scratch.Exists(InGame("Mods/Big")));
    ASSERT_EQ(debug.Lines().size(), 1u);
    EXPECT_NE(debug.Lines()[0].find(L"left alone"), std::wstring::npos);
  }
  // The same folders with a sound record: the update is finished.
  testing::TempFolder scratch;
  StartOver(scratch);
  scratch.WriteFile(InGame("inactivemods/Big (previous)/version.txt"), "old");
  scratch.WriteFile(InGame("TempMods/Big/version.txt"), "new");
  scratch.MakeFolder(InGame("Mods"));
  scratch.WriteFile(InGame("TempMods_update.txt"),
                    RecordText(GamePathOf(L"Mods\\Big"), GamePathOf(L"inactivemods\\Big (previous)"),
                               GamePathOf(L"TempMods\\Big")));
  RecoverInterruptedWork(dialog.game, dialog.window);
  EXPECT_EQ(scratch.ReadFile(InGame("Mods/Big/version.txt")), "new");
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, Finished(L"Big", L"completed"));
}

// A new copy cut short in staging is not moved in: the set-aside copy goes back.
TEST_F(ModInstallTest, AnUpdateWhoseNewCopyIsNotWholeIsUndone) {
  WriteGameFile("inactivemods/Big (previous)/version.txt", "old");
  WriteGameFile("TempMods/Big/version.txt", "new");
  MakeGameFolder("Mods");
  WriteGameFile("TempMods_update.txt",
                RecordText(GamePathOf(L"Mods\\Big"), GamePathOf(L"inactivemods\\Big (previous)"),
                           GamePathOf(L"TempMods\\Big"), "3"));
  RecoverInterruptedWork(dialog.game, dialog.window);
  EXPECT_EQ(Version("Mods/Big"), "old");
  EXPECT_FALSE(GameExists("inactivemods/Big (previous)"));
  EXPECT_FALSE(GameExists("TempMods"));
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, Finished(L"Big", L"undone"));
}

// Staging that a kill left is gone at the next start; an update that cannot
// note its moves first makes none.
TEST_F(ModUpdateTest, StagingLeftByAKillGoesAndAnUnnotedUpdateMovesNothing) {
  WriteGameFile("TempMods/Half/a.txt", "a");
  WriteGameFile("TempMods_b/x.zip", "x");
  RecoverInterruptedWork(dialog.game, dialog.window);
  EXPECT_FALSE(GameExists("TempMods"));
  EXPECT_FALSE(GameExists("TempMods_b"));
  EXPECT_TRUE(dialog.window.messages.empty());

  MakeGameFolder("TempMods_update.txt/in the way");
  const ScopedDebugLines debug;
  InstallArchive(ModArchive("Ships", "new"));
  ExpectOnlyFailureMessage({L"mod.zip: the update could not be noted in Orlath before it began"},
                           Fault::kElsewhere);
  ExpectInstalledCopyUntouched();
}

// With Mods holding "Ships" and "ships", the new copy can move in under
// neither name and the set-aside one cannot go back: both stay, listed.
TEST_F(ModUpdateTest, CaseVariantsInModsLoseNeitherCopy) {
  if (!testing::PosixBackend()) GTEST_SKIP() << "one folder for both spellings here";
  WriteGameFile("Mods/ships/version.txt", "other");
  InstallArchive(ModArchive("Ships", "new"));
  const Strings inactive = ListGame("inactivemods");
  ASSERT_EQ(inactive, Strings{"Ships (previous)"});
  const Strings active = ListGame("Mods");
  ASSERT_EQ(active.size(), 1u);
  const bool setAsideTheCapitalised = active[0] == "ships";
  EXPECT_EQ(Version("inactivemods/Ships (previous)"), setAsideTheCapitalised ? "old" : "other");
  EXPECT_EQ(Version("Mods/" + active[0]), setAsideTheCapitalised ? "other" : "old");
  ExpectOnlyFailureMessage({L"mod.zip: its folder could not be moved into Mods"}, Fault::kElsewhere);
  EXPECT_EQ(dialog.modList.GetCount(), 2);
}

// ---- Why an archive did not install ----

RawZipEntry Raw(const std::string& name, const std::function<void(RawZipEntry&)>& change) {
  RawZipEntry entry;
  entry.name = name;
  entry.data = "data";
  change(entry);
  return entry;
}

// One picked archive that places no mod, in a game made afresh for each
// case: the line that the failure message gives for it, its file name first.
TEST_F(ModInstallTest, EachFailedArchiveSaysWhy) {
  const std::wstring documents = *dialog.folders.documents;
  const auto method = [](std::uint16_t number) { return [number](RawZipEntry& e) { e.method = number; }; };
  struct Case {
    const char* label;
    std::string bytes;
    std::wstring line;
    Fault fault = Fault::kArchive;
    std::function<void()> setUp = nullptr;  // changes the game before the install
    ExtractionFaults faults = {};
  };
  const Case cases[] = {
      {"not a zip", "plain text", L"bad.zip: not a zip archive"},
      {"cut short", ModArchive("Ships", "1").substr(0, 60),
       L"bad.zip: incomplete: the archive ends early (was the download interrupted?)"},
      {"a damaged entry", MakeRawZip({Raw("Ships/version.txt", [](RawZipEntry& e) { e.crc = 1; })}),
       L"bad.zip: damaged at entry Ships/version.txt"},
      {"an LZMA entry", MakeRawZip({Raw("Ships/a.bin", method(14))}),
       L"bad.zip: compression method LZMA (14) not supported"},
      {"a bzip2 entry", MakeRawZip({Raw("Ships/a.bin", method(12))}),
       L"bad.zip: compression method bzip2 (12) not supported"},
      {"a Zstandard entry", MakeRawZip({Raw("Ships/a.bin", method(93))}),
       L"bad.zip: compression method Zstandard (93) not supported"},
      {"an imploded entry", MakeRawZip({Raw("Ships/a.bin", method(6))}),
       L"bad.zip: compression method 6 not supported"},
      {"an encrypted entry", MakeRawZip({Raw("Ships/a.bin", [](RawZipEntry& e) { e.encrypted = true; })}),
       L"bad.zip: encrypted"},
      {"no space",
       MakeZip({{"Ships/a.bin", std::string(1536 * 1024, 'a')}}),
       L"bad.zip: needs 1.5 MB of free space on " + GameFolderPath() + L", 1.0 MB free",
       Fault::kElsewhere,
       {},
       {/*freeSpace=*/1024 * 1024, {}, {}}},
      {"no space, by sizes that round alike",
       MakeZip({{"Ships/a.bin", std::string(10000, 'a')}}),
       L"bad.zip: needs 10000 bytes of free space on " + GameFolderPath() + L", 9999 bytes free",
       Fault::kElsewhere,
       {},
       {/*freeSpace=*/9999, {}, {}}},
      {"an entry too long for a path, shown by its start", MakeZip({{"Ships/" + std::string(250, 'n'), "x"}}),
       L"bad.zip: entry Ships/" + std::wstring(94, L'n') + L"\u2026 would make too long a path"},
      {"no mod folder", MakeZip({{"notes.txt", "x"}}), L"bad.zip: holds no mod folder"},
      {"a file in the way", ModArchive("Ships", "1"), L"bad.zip: a file named Ships in Mods is in the way",
       Fault::kElsewhere, [&] { WriteGameFile("Mods/Ships", "a file"); }},
      {"a file where the staging folder goes", ModArchive("Ships", "1"),
       L"bad.zip: a file named TempMods in Orlath is in the way", Fault::kElsewhere,
       [&] { WriteGameFile("TempMods", "a file"); }},
      {"no Documents folder", ModArchive("Ships", "1"),
       L"bad.zip: Tolvane cannot find your Documents folder.", Fault::kElsewhere,
       [&] { dialog.folders.documents.reset(); }},
      {"GameFolder cannot be made", ModArchive("Ships", "1"),
       L"bad.zip: Tolvane cannot create the folder " + documents + L"\\My Games", Fault::kElsewhere,
       [&] {
         std::filesystem::remove_all(temp.root() / "Documents" / "My Games");
         temp.WriteFile("Documents/My Games", "a file");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove_all(temp.root() / "Documents");
    MakeGameFolder("");
    dialog = {};
    dialog.folders.documents = documents;
    dialog.folders.downloads = temp.Path("Downloads");
    if (c.setUp) c.setUp();
    const ScopedExtractionFaults faults(c.faults);
    Choose("bad.zip", c.bytes);
    Install();
    ExpectOnlyFailureMessage({c.line}, c.fault);
    EXPECT_EQ(dialog.modList.GetCount(), 0);
  }
}

// ---- Several archives installed as one ----

class InstallArchivesTest : public ModInstallTest {
 protected:
  // Writes each archive to Downloads and installs them as one drop.
  void Drop(const Files& files) { DropPaths(WriteDownloads(temp, files)); }
  void DropPaths(const std::vector<std::wstring>& paths) {
    dialog.window.messages.clear();
    dialog.modList.erasingInvalidations = 0;
    InstallArchives(dialog.Context(), paths, dialog.curSel, dialog.monitor);
  }
  // The archives dropped, or the first picked with "Install new mod".
  void DropOrPick(const std::vector<std::wstring>& paths, bool dropped) {
    if (dropped) {
      DropPaths(paths);
      return;
    }
    dialog.window.archiveChoice = paths[0];
    Install();
  }
  void ExpectOneRebuild() const { EXPECT_EQ(dialog.modList.erasingInvalidations, 1); }
};

TEST_F(InstallArchivesTest, EachArchiveGoesTheWayAPickedOneDoes) {
  WriteGameFile("inactivemods/Old/version.txt", "old");
  Drop({{"old.zip", ModArchive("Old", "new")},
        {"pack.zip", MakeZip({{"a.zip", ModArchive("A", "a")}, {"b.zip", ModArchive("B", "b")}})},
        {"c.zip", ModArchive("C", "c")},
        {"notes.txt", "passed over"}});
  // One question for the whole drop, the pack's new mods included.
  EXPECT_EQ(Captions(), std::vector<std::wstring>{L"Should this mod be activated?"});
  EXPECT_EQ(Version("inactivemods/Old"), "new");
  EXPECT_EQ(ListGame("Mods"), (Strings{"A", "B", "C"}));
  EXPECT_EQ(dialog.modList.Describe(), (std::vector<std::wstring>{L"A*", L"B*", L"C*", L"Old"}));
  EXPECT_EQ(dialog.activateChoice, -1);  // the drop's answer is its own
  ExpectOneRebuild();
}

// The question names the new mod; where more archives may follow, it says
// that the answer covers them too.
TEST_F(InstallArchivesTest, TheQuestionNamesTheModAndWhatItsAnswerCovers) {
  const std::string pack =
      MakeZip({{"b.zip", ModArchive("Bells", "b")}, {"a.zip", ModArchive("Anchors", "a")}});
  const struct {
    const char* label;
    Files archives;
    bool dropped;  // else picked: the first of `archives`
    std::wstring question;
  } cases[] = {
      {"an archive picked", {{"ships.zip", ModArchive("Ships", "1")}}, false, Question(L"Ships")},
      {"a pack picked", {{"pack.zip", pack}}, false, QuestionForAll(L"Anchors")},
      {"one archive dropped", {{"ships.zip", ModArchive("Ships", "1")}}, true, Question(L"Ships")},
      {"two archives dropped",
       {{"s.zip", ModArchive("Ships", "1")}, {"o.zip", ModArchive("Oars", "1")}},
       true,
       QuestionForAll(L"Ships")},
      {"a pack dropped", {{"pack.zip", pack}}, true, QuestionForAll(L"Anchors")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.MakeFolder(InGame(""));
    DropOrPick(WriteDownloads(scratch, c.archives), c.dropped);
    ASSERT_EQ(dialog.window.messages.size(), 1u);
    EXPECT_EQ(dialog.window.messages[0].text, c.question);
    EXPECT_EQ(dialog.window.messages[0].caption, L"Should this mod be activated?");
  }
}

TEST_F(InstallArchivesTest, TheAnswerHoldsOnlyForItsDrop) {
  dialog.window.defaultAnswer = kNo;
  Drop({{"a.zip", ModArchive("A", "a")}, {"b.zip", ModArchive("B", "b")}});
  EXPECT_EQ(dialog.window.messages.size(), 1u);
  dialog.window.defaultAnswer = DialogWindow::kAnswerYes;
  Drop({{"c.zip", ModArchive("C", "c")}});
  EXPECT_EQ(dialog.window.messages.size(), 1u);  // asked again
  EXPECT_EQ(ListGame("inactivemods"), (Strings{"A", "B"}));
  EXPECT_EQ(ListGame("Mods"), Strings{"C"});
}

TEST_F(InstallArchivesTest, FailsOnceAfterADropThatDidNotWhollyInstall) {
  RawZipEntry damaged;
  damaged.name = "Broken/version.txt";
  damaged.data = "x";
  damaged.crc = 1;
  const struct {
    const char* label;
    Files files;
    Strings installed;
    std::vector<std::wstring> lines;  // of the failure message: only the archives that failed
  } cases[] = {
      {"only a text file", {{"readme.txt", "not an archive"}}, {}, {L"readme.txt: not a zip archive"}},
      {"a damaged archive beside good ones",
       {{"a.zip", ModArchive("A", "a")},
        {"broken.zip", MakeRawZip({damaged})},
        {"b.zip", ModArchive("B", "b")}},
       {"A", "B"},
       {L"broken.zip: damaged at entry Broken/version.txt"}},
      {"two archives without a mod",
       {{"x.zip", MakeZip({{"x.txt", "x"}})}, {"y.zip", "not a zip"}},
       {},
       {L"x.zip: holds no mod folder", L"y.zip: not a zip archive"}},
      {"a pack with one bad archive beside a mod",
       {{"pack.zip", MakeZip({{"a.zip", ModArchive("A", "a")}, {"broken.zip", MakeRawZip({damaged})}})},
        {"c.zip", ModArchive("C", "c")}},
       {"A", "C"},
       {L"broken.zip (in pack.zip): damaged at entry Broken/version.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.MakeFolder(InGame(""));
    DropPaths(WriteDownloads(scratch, c.files));
    const std::vector<std::wstring> captions = Captions();
    ASSERT_FALSE(captions.empty());
    const std::wstring caption =
        c.installed.empty() ? L"No valid mod found" : L"Some mods were not installed";
    EXPECT_EQ(captions.back(), caption);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), caption), 1);
    EXPECT_EQ(dialog.window.messages.back().text,
              c.installed.empty() ? FailureText(c.lines) : PartlyInstalledText(c.installed, c.lines));
    EXPECT_EQ(scratch.List(InGame("Mods")), c.installed);
    EXPECT_EQ(scratch.List(InGame("TempMods")), Strings{});
    ExpectOneRebuild();
  }
}

// The mod just installed is the one shown: the first placed, in the order
// placed (a pack's in NTFS order, a drop's as dropped). With none placed the
// current row stays on its mod.
// When some mods were placed and others not, the message names those placed
// above the lines of those that were not, as information. Both lists are
// cut at ten, saying how many more there are; every line goes to the debug
// output.
TEST_F(InstallArchivesTest, TheMessageTellsWhatWasAndWasNotInstalledInAtMostTenLines) {
  const auto numbered = [](const char* stem, int i) {
    return stem + std::string(i < 10 ? "0" : "") + std::to_string(i);
  };
  const auto Wide = [](const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); };
  Files brokenThirty;
  std::vector<std::wstring> allThirty;
  for (int i = 1; i <= 30; ++i) {
    brokenThirty.push_back({numbered("broken", i) + ".zip", "not a zip"});
    allThirty.push_back(Wide(numbered("broken", i)) + L".zip: not a zip archive");
  }
  const std::vector<std::wstring> firstTen(allThirty.begin(), allThirty.begin() + 10);
  Files twelveMods;
  for (int i = 1; i <= 12; ++i)
    twelveMods.push_back({numbered("m", i) + ".zip", ModArchive(numbered("Mod", i), "1")});
  twelveMods.push_back({"broken.zip", "not a zip"});
  const struct {
    const char* label;
    Files files;
    std::wstring text;
    std::wstring caption;
    unsigned style;
    std::size_t debugLines;
  } cases[] = {
      {"some placed, one not",
       {{"DropB.zip", ModArchive("DropB", "b")},
        {"LooseFiles.zip", MakeZip({{"readme.html", "<h1>Loose</h1>"}, {"x.xml", "x"}})},
        {"broken.zip", "not a zip"}},
       L"Installed: DropB, LooseFiles\n\nbroken.zip: not a zip archive",
       L"Some mods were not installed",
       0x40,
       1},
      {"thirty placed nothing", brokenThirty, FailureText(firstTen) + L"\nand 20 more", L"No valid mod found",
       kOkError, 30},
      {"twelve placed, one not", twelveMods,
       L"Installed: Mod01, Mod02, Mod03, Mod04, Mod05, Mod06, Mod07, Mod08, Mod09, Mod10 and 2 more\n\n"
       L"broken.zip: not a zip archive",
       L"Some mods were not installed", 0x40, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.MakeFolder(InGame(""));
    const ScopedDebugLines debug;
    DropPaths(WriteDownloads(scratch, c.files));
    ASSERT_FALSE(dialog.window.messages.empty());
    const auto& message = dialog.window.messages.back();
    EXPECT_EQ(message.text, c.text);
    EXPECT_EQ(message.caption, c.caption);
    EXPECT_EQ(message.style, c.style);
    EXPECT_EQ(debug.Lines().size(), c.debugLines);
  }
  const ScopedDebugLines debug;
  testing::TempFolder scratch;
  StartOver(scratch);
  scratch.MakeFolder(InGame(""));
  DropPaths(WriteDownloads(scratch, brokenThirty));
  std::vector<std::wstring> expected;
  for (const std::wstring& line : allThirty) expected.push_back(L"Install: " + line);
  EXPECT_EQ(debug.Lines(), expected);
}

// The end rebuilds the list before its message shows: the message speaks of
// mods the player already sees listed.
TEST_F(InstallArchivesTest, TheMessageShowsOverTheRebuiltList) {
  Drop({{"a.zip", ModArchive("A", "a")}, {"broken.zip", "not a zip"}});
  ASSERT_EQ(Captions(),
            (std::vector<std::wstring>{L"Should this mod be activated?", L"Some mods were not installed"}));
  EXPECT_EQ(dialog.window.messages[0].rows, std::vector<std::wstring>{}) << "asked before the rebuild";
  EXPECT_EQ(dialog.window.messages[1].rows, std::vector<std::wstring>{L"A*"});
}

TEST_F(InstallArchivesTest, TheFirstModPlacedBecomesTheCurrentRow) {
  const std::string noMod = MakeZip({{"notes.txt", "x"}});
  const std::string pack =
      MakeZip({{"a.zip", noMod}, {"b.zip", ModArchive("Yak", "y")}, {"c.zip", ModArchive("Moose", "m")}});
  struct Case {
    const char* label;
    Files archives;
    bool dropped;  // else picked: the first of `archives`
    const wchar_t* current;
  };
  const Case cases[] = {
      {"a new mod picked", {{"ships.zip", ModArchive("Ships", "1")}}, false, L"Ships"},
      {"an installed mod updated", {{"zulu.zip", ModArchive("Zulu", "2")}}, false, L"Zulu"},
      {"a pack picked", {{"pack.zip", pack}}, false, L"Yak"},
      {"a drop", {{"z.zip", ModArchive("Yak", "y")}, {"a.zip", ModArchive("Moose", "m")}}, true, L"Yak"},
      {"a drop whose first archive fails",
       {{"broken.zip", "not a zip"}, {"y.zip", ModArchive("Yak", "y")}, {"m.zip", ModArchive("Moose", "m")}},
       true,
       L"Yak"},
      {"a drop of a pack and a mod", {{"pack.zip", pack}, {"ant.zip", ModArchive("Ant", "a")}}, true, L"Yak"},
      {"nothing placed from a pick", {{"broken.zip", "not a zip"}}, false, L"Beta"},
      {"nothing placed from a drop", {{"none.zip", noMod}}, true, L"Beta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder scratch;
    StartOver(scratch);
    for (const char* folder : {"Mods/Alpha", "Mods/Beta", "inactivemods/Zulu"})
      scratch.MakeFolder(InGame(folder));
    RefreshModList(dialog.Context(), dialog.curSel);
    dialog.curSel = RowOf(L"Beta");
    DropOrPick(WriteDownloads(scratch, c.archives), c.dropped);
    EXPECT_EQ(dialog.curSel, RowOf(c.current));
    EXPECT_EQ(dialog.modList.selected, dialog.curSel);
  }
}

TEST_F(InstallArchivesTest, APathThatNamesNothingDidNotInstall) {
  temp.WriteFile("Downloads/a.zip", ModArchive("A", "a"));
  DropPaths({temp.Path("Downloads/a.zip"), temp.Path("Downloads/gone.txt")});
  EXPECT_EQ(Version("Mods/A"), "a");
  EXPECT_EQ(Captions().back(), L"Some mods were not installed");
  EXPECT_EQ(dialog.window.messages.back().text, PartlyInstalledText({"A"}, {L"gone.txt: not found"}));
}

// The work's one outcome, as the dialog's end handler takes it from the
// worker: what was placed in order, a line per archive that failed, the
// mod to select, the message, whether it was stopped, and a pack's answer.
TEST_F(ModInstallTest, TheWorkReturnsOneOutcome) {
  const std::string pack = MakeZip({{"a.zip", ModArchive("Auk", "a")},
                                    {"b.zip", "not a zip"},
                                    {"c.zip", ModArchive("Cod", "c")}});
  const struct {
    const char* label;
    std::string archive;
    std::optional<int> stopFromPoll;
    std::vector<std::wstring> done;
    std::vector<std::wstring> failed;  // "LABEL: words"
    bool stopped;
    const wchar_t* caption;  // nullptr: no message
    std::optional<int> activateChoice;
  } cases[] = {
      {"a mod", ModArchive("Ships", "1"), std::nullopt, {L"Ships"}, {}, false, nullptr, std::nullopt},
      {"a pack with one failure", pack, std::nullopt, {L"Auk", L"Cod"},
       {L"b.zip (in pack.zip): not a zip archive"}, false, L"Some mods were not installed", 0},
      {"a pack stopped half-way", pack, 12, {L"Auk"}, {}, true, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.MakeFolder(InGame(""));
    const std::vector<std::wstring> archive = WriteDownloads(scratch, {{"pack.zip", c.archive}});
    dialog.window.defaultAnswer = kNo;
    dialog.monitor.stopFromPoll = c.stopFromPoll;
    const WorkOutcome outcome = InstallPickedArchive(dialog.game, archive[0], dialog.window, dialog.monitor);
    EXPECT_EQ(outcome.done, c.done);
    std::vector<std::wstring> failed;
    for (const WorkLine& line : outcome.failed) failed.push_back(line.label + L": " + line.words);
    EXPECT_EQ(failed, c.failed);
    EXPECT_EQ(outcome.stopped, c.stopped);
    EXPECT_EQ(outcome.select, c.done.front());
    EXPECT_EQ(outcome.message ? outcome.message->caption : std::wstring(), std::wstring(c.caption ? c.caption : L""));
    EXPECT_EQ(outcome.activateChoice, c.activateChoice);
    for (const std::wstring& mod : c.done) EXPECT_TRUE(PathExists(GamePathOf(L"inactivemods\\" + mod)));
  }
}

TEST(FindFirstSubfolder, SkipsFilesAndDotFolders) {
  testing::TempFolder temp;
  EXPECT_EQ(FindFirstSubfolder(temp.Path("missing")), L"");
  temp.WriteFile("stage/a.zip", "x");
  temp.MakeFolder("stage/.git");
  EXPECT_EQ(FindFirstSubfolder(temp.Path("stage")), L"");
  temp.MakeFolder("stage/Ships");
  EXPECT_EQ(FindFirstSubfolder(temp.Path("stage")), L"Ships");
}

// Archives made by another desktop system's file browser hold "__MACOSX"
// beside the mod; NTFS order puts it before names beginning with a
// non-ASCII letter or "~", byte order before lower-case ones.
TEST_F(ModInstallTest, ArchiveMetadataBesideTheModIsNeverInstalled) {
  for (const std::string mod : {"7 Seas", "Alpha", "alpha", u8"Élan", "~Tilde"}) {
    SCOPED_TRACE(mod);
    testing::TempFolder scratch;
    StartOver(scratch);
    scratch.MakeFolder(InGame(""));
    scratch.WriteFile("Downloads/mod.zip", MakeZip({{"__MACOSX/" + mod + "/._version.txt", "metadata"},
                                                    {"__macosx/._x", "metadata"},
                                                    {mod + "/version.txt", "1"}}));
    dialog.window.archiveChoice = scratch.Path("Downloads/mod.zip");
    Install();
    EXPECT_EQ(scratch.List(InGame("Mods")), Strings{mod});
  }
}

}  // namespace
}  // namespace tolvane
