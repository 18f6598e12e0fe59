/*
 * Tests how the game folder is picked and remembered. ChooseGameFolder ranks a /gamefolder
 * argument above a folder chosen earlier, and that above the default under Documents, with a
 * notice or problem when a named folder is gone. GameFolderSettings keeps the chosen folder and
 * the Proton folders already offered in a settings store, which AskForGameFolder and
 * UseChosenGameFolder build on. Further cases cover splitting start arguments, recognising a game
 * folder, and how GameFolderInUse feeds the caption, the tip and the check against a second
 * start's folder. Each case builds its folders in a fresh TempFolder, so nothing carries between
 * cases.
 */
#include "library/game_folder_choice.h"

#include <gtest/gtest.h>

#include "library/platform/settings_store.h"
#include "support/fake_dialog.h"
#include "support/settings_place.h"
#include "support/symbolic_link.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using testing::FixedKnownFolders;
using testing::SettingsPlace;
using testing::TempFolder;

// A folder given or chosen, in the test's folder: "" for none, else a name
// made as a folder there unless it ends in "?" (then nothing stands there)
// or in "!" (then a file stands there).
struct Given {
  const char* name;
};

std::optional<std::wstring> Place(const TempFolder& temp, Given given) {
  std::string name = given.name;
  // An empty name stands for nothing given, so no path reaches ChooseGameFolder, as when there is
  // no /gamefolder or no stored choice.
  if (name.empty()) return std::nullopt;
  const char mark = name.back();
  // The mark is stripped before use, so "Chosen?" and "Chosen!" both name the path "Chosen", while
  // a name with no mark is made as a folder.
  if (mark == '?' || mark == '!') name.pop_back();
  if (mark == '!') {
    temp.WriteFile(name, "x");
  } else if (mark != '?') {
    temp.MakeFolder(name);
  }
  // The path is returned whatever stands there, so a missing folder or a file still reaches
  // ChooseGameFolder as a named path.
  return temp.Path(name);
}

// What a choice says besides its folder.
enum class Says { kNothing, kChosenGone, kChosenGoneNoDocuments, kGivenGone };

// The order of choice on the real backend: the command line for this run,
// then the chosen folder while it exists, else the default one.
TEST(ChooseGameFolder, TakesTheCommandLineThenTheChosenFolderThenTheDefault) {
  const struct {
    const char* label;
    Given commandLine;
    Given chosen;
    bool documents;  // resolved
    GameFolderSource source;
    const char* folder;  // expected, relative to the test's folder ("" for none), or GameFolder's
    Says says;
  } cases[] = {
      {"nothing given", {""}, {""}, true, GameFolderSource::kDefault, "(default)", Says::kNothing},
      {"chosen", {""}, {"Chosen"}, true, GameFolderSource::kChosen, "Chosen", Says::kNothing},
      {"chosen without Documents",
       {""},
       {"Chosen"},
       false,
       GameFolderSource::kChosen,
       "Chosen",
       Says::kNothing},
      {"chosen gone", {""}, {"Chosen?"}, true, GameFolderSource::kDefault, "(default)", Says::kChosenGone},
      {"chosen is a file",
       {""},
       {"Chosen!"},
       true,
       GameFolderSource::kDefault,
       "(default)",
       Says::kChosenGone},
      {"chosen gone without Documents",
       {""},
       {"Chosen?"},
       false,
       GameFolderSource::kDefault,
       "",
       Says::kChosenGoneNoDocuments},
      {"given", {"Given"}, {""}, true, GameFolderSource::kCommandLine, "Given", Says::kNothing},
      {"given before chosen",
       {"Given"},
       {"Chosen"},
       true,
       GameFolderSource::kCommandLine,
       "Given",
       Says::kNothing},
      {"given, chosen gone",
       {"Given"},
       {"Chosen?"},
       true,
       GameFolderSource::kCommandLine,
       "Given",
       Says::kNothing},
      {"given gone", {"Given?"}, {"Chosen"}, true, GameFolderSource::kCommandLine, "", Says::kGivenGone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder temp;
    // Documents is made in every case but handed to FixedKnownFolders only when the case says it
    // resolves; without it the default has no path, as the "chosen gone without Documents" case
    // expects.
    temp.MakeFolder("Documents");
    FixedKnownFolders folders;
    if (c.documents) folders.documents = temp.Path("Documents");
    const std::optional<std::wstring> commandLine = Place(temp, c.commandLine);
    const std::optional<std::wstring> chosen = Place(temp, c.chosen);
    std::wstring notice;
    std::wstring problem;
    // The expected texts are built from the same paths the test placed; for kChosenGone the folder
    // named in the notice is GameFolder(folders), the default that replaces the missing choice.
    switch (c.says) {
      case Says::kNothing:
        break;
      case Says::kChosenGone:
        notice = L"The game folder you chose, " + *chosen + L", is not there. Tolvane uses " +
                 *GameFolder(folders) + L" instead.";
        break;
      case Says::kChosenGoneNoDocuments:
        notice = L"The game folder you chose, " + *chosen +
                 L", is not there. Tolvane cannot find your Documents folder.";
        break;
      // A /gamefolder that is missing is a problem rather than a notice: the "given gone" case
      // expects no folder at all, not a fall back to the chosen one, even though Chosen exists.
      case Says::kGivenGone:
        problem = L"The game folder given with /gamefolder, " + *commandLine +
                  L", is not there. Nothing was installed.";
        break;
    }

    const GameFolderChoice choice = ChooseGameFolder(commandLine, chosen, folders);
    EXPECT_EQ(choice.source, c.source);
    const std::string expected = c.folder;
    // "(default)" stands for GameFolder's result, which is built from the Documents path and so
    // cannot be written as a name in the test's folder.
    if (expected == "(default)") {
      EXPECT_EQ(choice.folder, GameFolder(folders));
      EXPECT_TRUE(choice.folder.has_value());
    } else {
      EXPECT_EQ(choice.folder, expected.empty() ? std::nullopt : std::optional(temp.Path(c.folder)));
    }
    EXPECT_EQ(choice.notice, notice);
    EXPECT_EQ(choice.problem, problem);
  }
}

TEST(ChooseGameFolder, AFolderIsNamedWithoutSeparatorsAtItsEnd) {
  TempFolder temp;
  temp.MakeFolder("Chosen");
  const FixedKnownFolders folders;
  // Trailing separators are trimmed from the chosen and the command-line folder alike: here a
  // doubled backslash, on the next line a single forward slash.
  EXPECT_EQ(ChooseGameFolder(std::nullopt, temp.Path("Chosen") + L"\\\\", folders).folder,
            temp.Path("Chosen"));
  EXPECT_EQ(ChooseGameFolder(temp.Path("Chosen") + L"/", std::nullopt, folders).folder, temp.Path("Chosen"));
}

// Gone, the choice is kept and taken again once the folder is back.
TEST(GameFolderSettings, AChoiceOutlivesItsFolder) {
  TempFolder temp;
  SettingsPlace place;
  SystemSettingsStore store(place.place());
  GameFolderSettings settings(store);
  FixedKnownFolders folders;
  folders.documents = temp.Path();
  temp.MakeFolder("Chosen");
  ASSERT_TRUE(settings.Choose(temp.Path("Chosen")));

  // Renaming makes the stored folder vanish without touching the settings: this run falls back to
  // the default, yet ChosenFolder still returns the stored path.
  std::filesystem::rename(temp.root() / "Chosen", temp.root() / "Away");
  EXPECT_EQ(ChooseGameFolder(std::nullopt, settings.ChosenFolder(), folders).source,
            GameFolderSource::kDefault);
  EXPECT_EQ(settings.ChosenFolder(), temp.Path("Chosen"));

  // Once the folder is back under its old name, the same stored choice is taken again with no new
  // call to Choose.
  std::filesystem::rename(temp.root() / "Away", temp.root() / "Chosen");
  const GameFolderChoice back = ChooseGameFolder(std::nullopt, settings.ChosenFolder(), folders);
  EXPECT_EQ(back.source, GameFolderSource::kChosen);
  EXPECT_EQ(back.folder, temp.Path("Chosen"));
}

TEST(GameFolderSettings, ChoosesAndForgets) {
  SettingsPlace place;
  SystemSettingsStore store(place.place());
  GameFolderSettings settings(store);
  EXPECT_EQ(settings.ChosenFolder(), std::nullopt);
  // Choose stores the folder without its trailing separator, as both ChosenFolder and the raw
  // value under kChosenFolderSetting show.
  ASSERT_TRUE(settings.Choose(L"D:\\Games\\Orlath\\"));
  EXPECT_EQ(settings.ChosenFolder(), L"D:\\Games\\Orlath");
  EXPECT_EQ(store.Read(kChosenFolderSetting), L"D:\\Games\\Orlath");
  EXPECT_TRUE(settings.ForgetChoice());
  EXPECT_EQ(settings.ChosenFolder(), std::nullopt);
  // Forgetting when nothing is stored still succeeds, so a caller need not check for a choice
  // first.
  EXPECT_TRUE(settings.ForgetChoice());  // nothing left to forget
}

// The picker opens at the folder in use; a folder unlike Orlath's is asked
// about, with No the default.
TEST(AskForGameFolder, AsksAboutAFolderUnlikeOrlaths) {
  TempFolder temp;
  temp.MakeFolder("Orlath/Mods");
  temp.MakeFolder("Photos");
  FixedKnownFolders folders;
  folders.documents = temp.Path("Documents");
  // The folder in use is Orlath, so every case expects the picker to start there; the Documents
  // folder named here is never made.
  const GameFolderInUse inUse = GameFolderInUse::Elsewhere(folders, temp.Path("Orlath"));
  struct Case {
    const char* label;
    std::optional<std::wstring> picked;
    int answer;
    std::optional<std::wstring> used;
    std::size_t questions;
  };
  // Orlath's folder holds Mods and is taken without a question, its trailing separator dropped;
  // Photos is unlike it and is asked about, and an answer other than kAnswerYes leaves no folder
  // used.
  const Case cases[] = {
      {"cancelled", std::nullopt, 0, std::nullopt, 0},
      {"Orlath's", temp.Path("Orlath") + L"\\", 0, temp.Path("Orlath"), 0},
      {"unlike, Yes", temp.Path("Photos"), DialogWindow::kAnswerYes, temp.Path("Photos"), 1},
      {"unlike, No", temp.Path("Photos"), 7, std::nullopt, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testing::FakeDialogWindow window;
    window.folderChoice = c.picked;
    window.answers = {c.answer};
    EXPECT_EQ(AskForGameFolder(window, inUse), c.used);
    EXPECT_EQ(window.folderPickerStarts, std::vector<std::wstring>{temp.Path("Orlath")});
    ASSERT_EQ(window.messages.size(), c.questions);
    if (c.questions > 0) {
      EXPECT_EQ(window.messages[0].text, kUnlikeGameFolderQuestion);
      EXPECT_EQ(window.messages[0].style, DialogWindow::kYesNoQuestion | DialogWindow::kDefaultNo);
    }
  }
}

// A folder chosen is kept for the next start; the default one, named or
// asked for, forgets the choice.
TEST(UseChosenGameFolder, KeepsTheChoiceUnlessItIsTheDefault) {
  TempFolder temp;
  SettingsPlace place;
  SystemSettingsStore store(place.place());
  GameFolderSettings settings(store);
  FixedKnownFolders folders;
  folders.documents = temp.Path("Documents");

  // The Proton folder is never made, yet the choice is kept: the path is stored without its
  // trailing separator and is not the default.
  const GameFolderInUse chosen = UseChosenGameFolder(settings, folders, temp.Path("Proton") + L"\\");
  EXPECT_EQ(chosen.Folder(), temp.Path("Proton"));
  EXPECT_FALSE(chosen.IsDefault());
  EXPECT_EQ(settings.ChosenFolder(), temp.Path("Proton"));

  // Naming the default path itself counts as the default and clears the stored choice, just as
  // UseDefaultGameFolder does below.
  const GameFolderInUse named = UseChosenGameFolder(settings, folders, *GameFolder(folders));
  EXPECT_TRUE(named.IsDefault());
  EXPECT_EQ(settings.ChosenFolder(), std::nullopt);

  settings.Choose(temp.Path("Proton"));
  EXPECT_TRUE(UseDefaultGameFolder(settings, folders).IsDefault());
  EXPECT_EQ(settings.ChosenFolder(), std::nullopt);
}

TEST(GameFolderSettings, RemembersEachOfferedFolderOnce) {
  SettingsPlace place;
  SystemSettingsStore store(place.place());
  GameFolderSettings settings(store);
  const std::wstring first = L"Z:\\home\\ana\\.local\\share\\Steam\\steamapps\\compatdata\\1\\pfx";
  const std::wstring second = L"Z:\\mnt\\games\\steamapps\\compatdata\\2\\pfx";
  EXPECT_FALSE(settings.WasOffered(first));
  ASSERT_TRUE(settings.RememberOffered({first}));
  // This call repeats the first folder in another case, with forward slashes and a trailing
  // separator, and adds a path with a line break and an empty one. Only the second folder is
  // added, so matching ignores case and separator spelling and the list keeps the order in which
  // folders were first offered.
  ASSERT_TRUE(settings.RememberOffered({L"z:/HOME/ana/.local/share/Steam/steamapps/compatdata/1/pfx/", second,
                                        L"Z:\\with\na line break", L""}));
  EXPECT_EQ(settings.OfferedProtonFolders(), (std::vector<std::wstring>{first, second}));
  // WasOffered matches with the same disregard for case.
  EXPECT_TRUE(settings.WasOffered(L"Z:\\MNT\\games\\steamapps\\compatdata\\2\\pfx"));
  EXPECT_FALSE(settings.WasOffered(L"Z:\\mnt\\games\\steamapps\\compatdata\\3\\pfx"));
}

TEST(SplitStartArguments, TakesTheGameFolderSwitchFirst) {
  using Arguments = std::vector<std::wstring>;
  // /gamefolder is taken in any case, but only as the first argument, and the argument after it is
  // its folder. A missing or empty folder is a problem and drops the archives that follow, while a
  // switch after an archive is kept as one more archive.
  const struct {
    const char* label;
    Arguments arguments;
    std::optional<std::wstring> gameFolder;
    Arguments archives;
    bool problem;
  } cases[] = {
      {"none", {}, std::nullopt, {}, false},
      {"archives only", {L"C:\\a.zip", L"C:\\b.zip"}, std::nullopt, {L"C:\\a.zip", L"C:\\b.zip"}, false},
      {"folder only", {L"/gamefolder", L"D:\\Orlath"}, L"D:\\Orlath", {}, false},
      {"folder and archives",
       {L"/GameFolder", L"D:\\Orlath", L"C:\\a.zip"},
       L"D:\\Orlath",
       {L"C:\\a.zip"},
       false},
      {"switch without its folder", {L"/gamefolder"}, std::nullopt, {}, true},
      {"switch with an empty folder", {L"/gamefolder", L"", L"C:\\a.zip"}, std::nullopt, {}, true},
      {"switch after an archive",
       {L"C:\\a.zip", L"/gamefolder"},
       std::nullopt,
       {L"C:\\a.zip", L"/gamefolder"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const StartArguments split = SplitStartArguments(c.arguments);
    EXPECT_EQ(split.gameFolder, c.gameFolder);
    EXPECT_EQ(split.archives, c.archives);
    EXPECT_EQ(split.problem.empty(), !c.problem);
  }
}

TEST(LooksLikeGameFolder, WantsModsInactivemodsOrPrefs) {
  // holdsMods is true only for a Mods or inactivemods folder in any case; Prefs.ini alone makes a
  // game folder without mod folders, and a file named Mods counts for neither.
  const struct {
    const char* label;
    const char* folder;  // made in it ("" for none)
    const char* file;    // written in it ("" for none)
    bool looksLike;
    bool holdsMods;
  } cases[] = {
      {"empty", "", "", false, false},
      {"other things", "Saves", "notes.txt", false, false},
      {"Mods", "Mods", "", true, true},
      {"mods in another case", "mods", "", true, true},
      {"inactivemods", "inactivemods", "", true, true},
      {"Prefs.ini", "", "Prefs.ini", true, false},
      {"a file named Mods", "", "Mods", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder temp;
    // Testing the first character against 0 checks for an empty string, so "" makes nothing.
    if (*c.folder != 0) temp.MakeFolder(c.folder);
    if (*c.file != 0) temp.WriteFile(c.file, "x");
    EXPECT_EQ(LooksLikeGameFolder(temp.Path()), c.looksLike);
    EXPECT_EQ(HoldsModFolders(temp.Path()), c.holdsMods);
  }
}

TEST(DialogCaption, NamesAFolderOtherThanTheDefault) {
  FixedKnownFolders folders;
  folders.documents = L"C:\\Users\\ana\\Documents";
  EXPECT_EQ(DialogCaption(GameFolderInUse::Default(folders)), L"Tolvane");
  EXPECT_EQ(DialogCaption(GameFolderInUse::Elsewhere(folders, L"D:\\Games\\Orlath")),
            L"Tolvane - D:\\Games\\Orlath");
  // The default path is matched without regard to case, so an Elsewhere folder that spells
  // Documents\My Games\Orlath differently still gets the plain caption.
  EXPECT_EQ(
      DialogCaption(GameFolderInUse::Elsewhere(folders, L"c:\\users\\ANA\\Documents\\My Games\\orlath")),
      L"Tolvane");
  // With no Documents folder at all, the default still gets the plain caption.
  EXPECT_EQ(DialogCaption(GameFolderInUse::Default(FixedKnownFolders())), L"Tolvane");
}

TEST(GameFolderTip, NamesTheFolderInUse) {
  FixedKnownFolders folders;
  // Without Documents the default has no path, so the tip says so instead of naming a folder.
  EXPECT_EQ(GameFolderTip(GameFolderInUse::Default(folders)), L"Tolvane cannot find your Documents folder.");
  folders.documents = L"C:\\Users\\ana\\Documents";
  EXPECT_EQ(GameFolderTip(GameFolderInUse::Default(folders)),
            L"Game folder: C:\\Users\\ana\\Documents\\My Games\\Orlath");
  EXPECT_EQ(GameFolderTip(GameFolderInUse::Elsewhere(folders, L"D:\\Orlath")), L"Game folder: D:\\Orlath");
}

// A second start's /gamefolder is compared with the folder in use as paths,
// then on the disk, where a link leads to its folder.
TEST(IsFolderInUse, ComparesPathsThenTheFoldersTheyLeadTo) {
  TempFolder temp;
  temp.MakeFolder("Orlath");
  temp.MakeFolder("Other");
  FixedKnownFolders folders;
  const GameFolderInUse inUse = GameFolderInUse::Elsewhere(folders, temp.Path("Orlath"));
  // A trailing separator does not make the paths differ.
  EXPECT_TRUE(IsFolderInUse(inUse, temp.Path("Orlath") + L"\\"));
  EXPECT_FALSE(IsFolderInUse(inUse, temp.Path("Other")));
  // A path where nothing exists is never the folder in use.
  EXPECT_FALSE(IsFolderInUse(inUse, temp.Path("Gone")));
  EXPECT_FALSE(IsFolderInUse(GameFolderInUse::Default(folders), temp.Path("Orlath"))) << "no Documents";
  testing::SymbolicLinks links;
  if (!links.Make("Orlath", temp.root() / "Link")) GTEST_SKIP() << "no symbolic links can be made here";
  // The link's path differs from Orlath's, so this match can only come from comparing the folders
  // on disk.
  EXPECT_TRUE(IsFolderInUse(inUse, temp.Path("Link")));
}

TEST(InUse, FollowsDocumentsOnlyForTheDefault) {
  FixedKnownFolders folders;
  folders.documents = L"C:\\Docs";
  GameFolderChoice choice;
  // A choice left as constructed is taken as the default, so this folder follows Documents.
  const GameFolderInUse standard = InUse(choice, folders);
  choice.source = GameFolderSource::kChosen;
  choice.folder = L"D:\\Orlath";
  const GameFolderInUse chosen = InUse(choice, folders);
  // Documents moves after both InUse calls: the default picks up the new path when Folder is
  // called, while the chosen folder stays as it was given.
  folders.documents = L"E:\\Moved";
  EXPECT_EQ(standard.Folder(), L"E:\\Moved\\My Games\\Orlath");
  EXPECT_EQ(chosen.Folder(), L"D:\\Orlath");
}

}  // namespace
}  // namespace tolvane
