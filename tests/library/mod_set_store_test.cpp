/*
 * Checks the store that keeps mod sets as .txt files in the game's ModSets folder: which names a
 * set may have, where its file and the program's state folder lie, and how sets are listed, saved,
 * read, exported, imported and deleted. Each fixture test starts from the GameFixture's temporary
 * tree and checks both the returned ModSetChange (done, problem, leftOut) and the files left on
 * disk, byte for byte where it matters. FileSystemFaults, put in force by ScopedFileSystemFaults,
 * makes a chosen step fail, so the tests can show that a failure leaves the files already there as
 * they were.
 */
#include "library/mod_set_store.h"

#include <gtest/gtest.h>

#include "library/file_system_faults.h"
#include "support/game_fixture.h"
#include "support/test_recycle_bin.h"

namespace tolvane {
namespace {

using Names = std::vector<std::wstring>;
using Files = std::vector<std::string>;

// The bytes a saved set holding Harbor Lights and Ships is expected to have: the header line, then
// one name a line, each ended by CR LF.
constexpr const char* kCoopBytes = "# Orlath mod set\r\nHarbor Lights\r\nShips\r\n";

class ModSetStoreTest : public testing::GameFixture {
 protected:
  // The expected full path of the set file for name: under ModSets, with .txt appended, as
  // GamePathOf builds it.
  std::wstring SetPath(const std::wstring& name) const { return GamePathOf(L"ModSets\\" + name + L".txt"); }
};

TEST(ModSetNames, RefusesNamesWindowsCannotHoldAndSaysWhy) {
  struct Case {
    const wchar_t* name;
    const wchar_t* why;  // nullptr: a set may have it
  };
  const wchar_t* const characters = L"A set's name cannot hold any of these characters: \\ / : * ? \" < > |";
  // A null why means WhyNotASetName must return nullopt. A leading dot, a hash, brackets and
  // accented letters are allowed. A device name is refused in any case and even with an extension,
  // as "CON" and "lpt1.backup" show.
  const Case cases[] = {
      {L"Co-op night", nullptr},
      {L"Caf\u00E9 M\u00FCnster", nullptr},
      {L"#1 (hardcore)", nullptr},
      {L".hidden", nullptr},
      {L"", L"Type a name for the set."},
      {L"co-op/night", characters},
      {L"what?", characters},
      {L"a<b>", characters},
      {L"C:", characters},
      {L"tab\there", L"A set's name cannot hold a control character, such as a tab."},
      {L"CON", L"\"CON\" cannot name a set: Windows keeps that name for a device."},
      {L"lpt1.backup", L"\"lpt1.backup\" cannot name a set: Windows keeps that name for a device."},
      {L"night.", L"A set's name cannot end in a dot or a space."},
      {L"night ", L"A set's name cannot end in a dot or a space."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::wstring(c.name)));
    const std::optional<std::wstring> why = WhyNotASetName(c.name);
    // Compares optionals, so an unexpected refusal and a missing refusal both fail and show the
    // text.
    EXPECT_EQ(why, c.why == nullptr ? std::nullopt : std::optional<std::wstring>(c.why));
  }
}

TEST_F(ModSetStoreTest, SetsLiveInModSetsAndTheProgramsStateBesideThem) {
  EXPECT_EQ(ModSetsFolderPath(dialog.game), GamePathOf(L"ModSets"));
  EXPECT_EQ(ModSetPath(dialog.game, L"Co-op night"), SetPath(L"Co-op night"));
  // A name WhyNotASetName refuses, or one of 300 characters, yields no path at all.
  EXPECT_EQ(ModSetPath(dialog.game, L"a/b"), std::nullopt);
  EXPECT_EQ(ModSetPath(dialog.game, std::wstring(300, L'x')), std::nullopt);
  // The state folder has a leading dot and sits inside ModSets; the listing below shows it is not
  // counted as a set.
  EXPECT_EQ(StateFolderPath(dialog.game), GamePathOf(L"ModSets\\.tolvane"));

  // MakeStateFolder makes ModSets too, as the tree shows, and reports the path of the folder it
  // made.
  const GameFolderMade made = MakeStateFolder(dialog.game);
  EXPECT_EQ(made.path, GamePathOf(L"ModSets\\.tolvane"));
  EXPECT_EQ(temp.Tree(InGame("")), (Files{"ModSets/", "ModSets/.tolvane/"}));
  EXPECT_TRUE(ListModSets(dialog.game).empty());

  // With the Documents folder unresolved, neither a set path nor the state folder can be had.
  dialog.folders.documents.reset();
  EXPECT_EQ(ModSetPath(dialog.game, L"Co-op night"), std::nullopt);
  EXPECT_FALSE(MakeStateFolder(dialog.game).path);
}

TEST_F(ModSetStoreTest, ListsTheSavedSetsByNameInTheListsCollation) {
  // Only the first four count as sets. The .txt extension matches in any case, but notes.md, a
  // second extension, a name ending in a dot ("Trailing.") and an empty name (".txt") are skipped.
  for (const char* file : {"Co-op night.txt", "alpha.TXT", "Beta.txt", "zeta.txt", "notes.md", "Beta.txt.new",
                           "Trailing..txt", ".txt"}) {
    WriteGameFile(std::string("ModSets/") + file, kCoopBytes);
  }
  MakeGameFolder("ModSets/.tolvane");
  // A folder whose name ends in .txt is not a set, and files inside the state folder are not
  // listed either.
  MakeGameFolder("ModSets/folder.txt");
  WriteGameFile("ModSets/.tolvane/history.txt", "state");
  // The order ignores case: alpha, then Beta, then Co-op night, then zeta.
  EXPECT_EQ(ListModSets(dialog.game), (Names{L"alpha", L"Beta", L"Co-op night", L"zeta"}));
  // The lookup by name ignores case.
  EXPECT_TRUE(ModSetExists(dialog.game, L"CO-OP NIGHT"));
  EXPECT_FALSE(ModSetExists(dialog.game, L"Solo"));
}

TEST_F(ModSetStoreTest, TheFirstSaveMakesTheFolderAndWritesTheSet) {
  // With My Games removed, the first save has to make the whole folder chain before it writes.
  std::filesystem::remove_all(temp.root() / "Documents/My Games");
  const ModSetChange saved = SaveModSet(dialog.game, L"Co-op night", {L"Harbor Lights", L"Ships"});
  EXPECT_TRUE(saved.done);
  EXPECT_TRUE(saved.problem.empty());
  EXPECT_TRUE(saved.leftOut.empty());
  EXPECT_EQ(temp.Tree(InGame("")), (Files{"ModSets/", "ModSets/Co-op night.txt"}));
  EXPECT_EQ(temp.ReadFile(InGame("ModSets/Co-op night.txt")), kCoopBytes);
  EXPECT_EQ(ReadModSet(dialog.game, L"Co-op night").mods, (Names{L"Harbor Lights", L"Ships"}));

  // A name differing only in case replaces the one file rather than adding a second. "# Notes"
  // would read back as a comment, so it is left out, while the save still goes through.
  const ModSetChange replaced = SaveModSet(dialog.game, L"co-op NIGHT", {L"Solo", L"# Notes"});
  EXPECT_TRUE(replaced.done);
  EXPECT_EQ(replaced.leftOut, Names{L"# Notes"});
  EXPECT_EQ(ListModSets(dialog.game).size(), 1u);
  EXPECT_EQ(ReadModSet(dialog.game, L"Co-op night").mods, Names{L"Solo"});
}

TEST_F(ModSetStoreTest, ANameThatIsRefusedWritesNothing) {
  const ModSetChange saved = SaveModSet(dialog.game, L"co-op:night", {L"Ships"});
  EXPECT_FALSE(saved.done);
  EXPECT_EQ(saved.problem, *WhyNotASetName(L"co-op:night"));
  // A refused name stops the save before even the ModSets folder is made.
  EXPECT_EQ(temp.Tree(InGame("")), Files{});
}

// The new text goes to a file of its own, which then replaces the old one:
// whichever step fails, the set saved before stays byte for byte.
TEST_F(ModSetStoreTest, ASaveWhoseWriteFailsLeavesTheOldSetWhole) {
  // The set whose bytes each failing step must leave untouched.
  WriteGameFile("ModSets/Co-op night.txt", kCoopBytes);
  for (const ReplaceStep step :
       {ReplaceStep::kCreate, ReplaceStep::kWrite, ReplaceStep::kFlush, ReplaceStep::kReplace}) {
    SCOPED_TRACE(static_cast<int>(step));
    FileSystemFaults faults;
    faults.failingReplaceStep = step;
    ModSetChange saved;
    {
      // The faults are in force only within this block, so the reads that follow see the disk as
      // it is.
      const ScopedFileSystemFaults inForce(faults);
      saved = SaveModSet(dialog.game, L"Co-op night", {L"Solo"});
    }
    EXPECT_FALSE(saved.done);
    const std::wstring lead = L"The set \"Co-op night\" could not be saved: ";
    EXPECT_EQ(saved.problem.substr(0, lead.size()), lead);
    // The problem text ends with the set file's full path.
    EXPECT_EQ(saved.problem.substr(saved.problem.size() - SetPath(L"Co-op night").size()),
              SetPath(L"Co-op night"));
    // No extra or half-written file is left beside the set after any failing step.
    EXPECT_EQ(temp.Tree(InGame("")), (Files{"ModSets/", "ModSets/Co-op night.txt"}));
    EXPECT_EQ(temp.ReadFile(InGame("ModSets/Co-op night.txt")), kCoopBytes);
  }
}

TEST_F(ModSetStoreTest, ReadingASetSaysWhyItIsRefused) {
  // The header plus kMostModSetBytes further bytes is over the limit, so Big is refused for its
  // size.
  WriteGameFile("ModSets/Big.txt", "# Orlath mod set\n" + std::string(kMostModSetBytes, 'a'));
  WriteGameFile("ModSets/Notes.txt", "Ships\n");
  MakeGameFolder("ModSets/Folder.txt");
  EXPECT_EQ(ReadModSet(dialog.game, L"Big").refusal, std::wstring(L"it is larger than 1 MiB"));
  EXPECT_EQ(ReadModSet(dialog.game, L"Notes").refusal,
            std::wstring(L"its first line is not \"# Orlath mod set\""));
  EXPECT_EQ(ReadModSet(dialog.game, L"Gone").refusal, std::wstring(L"there is no such file"));
  const std::optional<std::wstring> folder = ReadModSet(dialog.game, L"Folder").refusal;
  ASSERT_TRUE(folder);
  // The first 21 characters are the fixed lead. The system's reason follows it and varies, so only
  // the lead is compared.
  EXPECT_EQ(folder->substr(0, 21), L"it cannot be opened: ");
  EXPECT_EQ(ReadModSet(dialog.game, L"a/b").refusal, std::wstring(L"a set file cannot have that name"));
  // ReadModSetFile takes any path rather than a set name and gives the same refusals.
  EXPECT_EQ(ReadModSetFile(temp.Path("nowhere.txt")).refusal, std::wstring(L"there is no such file"));
}

TEST_F(ModSetStoreTest, ExportAndImportKeepTheSetsBytes) {
  // A UTF-8 mark and a comment line are kept, so export and import must copy the bytes rather than
  // rewrite the set.
  const std::string bytes = "\xEF\xBB\xBF# Orlath mod set\n# for Friday\nShips\n";
  WriteGameFile("ModSets/Co-op night.txt", bytes);
  const std::wstring shared = temp.Path("Downloads/Friday.txt");
  EXPECT_TRUE(ExportModSet(dialog.game, L"Co-op night", shared).done);
  EXPECT_EQ(temp.ReadFile("Downloads/Friday.txt"), bytes);

  // SetNameOfFile drops the folder and the extension.
  EXPECT_EQ(SetNameOfFile(shared), L"Friday");
  const ModSetChange imported = ImportModSet(dialog.game, shared, SetNameOfFile(shared));
  EXPECT_TRUE(imported.done);
  EXPECT_EQ(temp.ReadFile(InGame("ModSets/Friday.txt")), bytes);
  EXPECT_EQ(ListModSets(dialog.game), (Names{L"Co-op night", L"Friday"}));

  temp.WriteFile("Downloads/letter.txt", "Dear friend,\n");
  // Import checks the file first, so a text without the header is refused and no set is made.
  const ModSetChange refused = ImportModSet(dialog.game, temp.Path("Downloads/letter.txt"), L"letter");
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(refused.problem,
            RefusalMessage(L"its first line is not \"# Orlath mod set\"", temp.Path("Downloads/letter.txt")));
  EXPECT_FALSE(ModSetExists(dialog.game, L"letter"));

  const ModSetChange missing = ExportModSet(dialog.game, L"Solo", shared);
  EXPECT_FALSE(missing.done);
  // Exporting a set that does not exist gives the same refusal as reading it, with the set's path.
  EXPECT_EQ(missing.problem, RefusalMessage(L"there is no such file", SetPath(L"Solo")));
}

TEST_F(ModSetStoreTest, DeletingASetSendsItToTheRecycleBin) {
  // Recycled files land in the bin's folder, where the test can read them back.
  const testing::TestRecycleBin bin(testing::TestRecycleBin::Start::kTrash);
  WriteGameFile("ModSets/Co-op night.txt", kCoopBytes);
  WriteGameFile("ModSets/Solo.txt", kCoopBytes);
  {
    FileSystemFaults faults;
    // With recycling refused, the set is not removed some other way. It stays, and the problem
    // says so, with its path.
    faults.refuseRecycling = true;
    const ScopedFileSystemFaults inForce(faults);
    const ModSetChange refused = DeleteModSet(dialog.game, L"Solo");
    EXPECT_FALSE(refused.done);
    EXPECT_EQ(refused.problem,
              L"The set \"Solo\" could not be moved to the Recycle Bin, so it stays:\n\n" + SetPath(L"Solo"));
  }
  EXPECT_TRUE(DeleteModSet(dialog.game, L"Co-op night").done);
  EXPECT_EQ(ListModSets(dialog.game), Names{L"Solo"});
  EXPECT_EQ(testing::ReadFileAt(bin.Files() / "Co-op night.txt"), kCoopBytes);
  // A second delete of the same set fails with its own message rather than a Recycle Bin error.
  EXPECT_EQ(DeleteModSet(dialog.game, L"Co-op night").problem,
            L"There is no set \"Co-op night\" any more.");
}

TEST(ModSetQuestions, AskBeforeReplacingOrDeleting) {
  const YesNoQuestion replace = ReplaceSetQuestion(L"Co-op night");
  EXPECT_EQ(replace.text, L"Replace the set \"Co-op night\"?");
  EXPECT_EQ(replace.caption, L"Mod sets");
  // Both questions use this same style value.
  EXPECT_EQ(replace.style, 0x124u);
  const YesNoQuestion remove = DeleteSetQuestion(L"Co-op night");
  EXPECT_EQ(remove.text, L"Delete the set \"Co-op night\"?\n\nIt goes to the Recycle Bin.");
  EXPECT_EQ(remove.style, 0x124u);
  // SetNameOfFile accepts a Windows path with backslashes and an upper-case extension, and a slash
  // path with no extension.
  EXPECT_EQ(SetNameOfFile(L"C:\\Users\\me\\Downloads\\Co-op night.TXT"), L"Co-op night");
  EXPECT_EQ(SetNameOfFile(L"/home/me/sets/solo"), L"solo");
}

}  // namespace
}  // namespace tolvane
