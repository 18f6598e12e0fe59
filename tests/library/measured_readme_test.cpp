#include "library/measured_readme.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "library/mod_catalog.h"
#include "support/game_fixture.h"

namespace tolvane {
namespace {

std::string Readme(const char* name, const char* description) {
  return std::string("<body><h1>") + name + "</h1><p>" + description + "</p></body>";
}

// Which roots a measure opened readmes in.
struct Opens {
  int inMods = 0;
  int inInactiveMods = 0;
};

class MeasuredReadmeTest : public testing::GameFixture {
 protected:
  // The layout every case shares: inactive mods with and without a readme,
  // active ones with and without, and active ones with a copy of the same
  // name (in another case) in inactivemods, whose readme a measure reads
  // when the active one gives no name.
  MeasuredReadmeTest() {
    WriteGameFile("inactivemods/Dormant/readme.html", Readme("Dormant", "Sleeps."));
    MakeGameFolder("inactivemods/Bare");
    WriteGameFile("inactivemods/Untitled/readme.html", Readme("", "A heading without text."));
    WriteGameFile("Mods/Ships/readme.html", Readme("Ships", "Sails."));
    MakeGameFolder("Mods/Plain");
    MakeGameFolder("Mods/Twin");
    WriteGameFile("inactivemods/TWIN/readme.html", Readme("Twin", "The inactive copy."));
    WriteGameFile("Mods/Shadow/readme.html", Readme("Shadow", "Active."));
    WriteGameFile("inactivemods/shadow/readme.html", Readme("Old shadow", "Never read."));
    WriteGameFile("inactivemods/notes.txt", "a file, no folder");
    MakeGameFolder("Mods/notes.txt");
  }

  // A reader that counts where it opened, as the real one reads.
  ReadmeReader CountingReader(Opens& opens) const {
    const std::wstring mods = *ModRootPath(dialog.folders, kModActive) + L"\\";
    const std::wstring inactive = *ModRootPath(dialog.folders, kModInactive) + L"\\";
    return [&opens, mods, inactive](const std::wstring& folder) {
      if (folder.compare(0, mods.size(), mods) == 0) ++opens.inMods;
      if (folder.compare(0, inactive.size(), inactive) == 0) ++opens.inInactiveMods;
      return ReadModReadme(folder);
    };
  }
};

// What the rebuild tells the list of each row gives the same readme, and so
// the same height, as looking in Mods and then in inactivemods; an inactive
// row never opens a readme in Mods, and an active row opens one in
// inactivemods only where a folder of its name lies there. So does the
// row's state when the rows are measured again.
TEST_F(MeasuredReadmeTest, RebuildMeasuresEachRowFromTheSameReadmeWithFewerOpens) {
  RefreshModList(dialog.Context(), dialog.curSel);
  ASSERT_EQ(dialog.modList.Describe(),
            (std::vector<std::wstring>{L"Bare", L"Dormant", L"notes.txt*", L"Plain*", L"Shadow*", L"Ships*", L"Twin*",
                                       L"Untitled"}));
  struct Expected {
    const wchar_t* row;
    const wchar_t* name;  // the readme name the measure finds
    Opens opens;
  };
  const Expected cases[] = {
      {L"Bare", L"", {0, 1}},          {L"Dormant", L"Dormant", {0, 1}}, {L"notes.txt", L"", {1, 0}},
      {L"Plain", L"", {1, 0}},         {L"Shadow", L"Shadow", {1, 0}},   {L"Ships", L"Ships", {1, 0}},
      {L"Twin", L"Twin", {1, 1}},      {L"Untitled", L"", {0, 1}},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << (&c - cases));
    const testing::FakeModList::Row& row = dialog.modList.rows[static_cast<std::size_t>(RowOf(c.row))];
    Opens opens;
    const ModReadmeInfo measured = ReadMeasuredReadme(row.listed, CountingReader(opens));
    const ModReadmeInfo unrestricted = ReadMeasuredReadme(UnlistedFolders(dialog.folders, row.text));
    EXPECT_EQ(measured.name, unrestricted.name);
    EXPECT_EQ(measured.description, unrestricted.description);
    EXPECT_EQ(measured.name, c.name);
    EXPECT_EQ(opens.inMods, c.opens.inMods);
    EXPECT_EQ(opens.inInactiveMods, c.opens.inInactiveMods);
    // Measured again later from the row's state alone (the window widened).
    Opens again;
    const ModReadmeInfo remeasured = ReadMeasuredReadme(RowFolders(dialog.folders, {row.text, row.data}),
                                                        CountingReader(again));
    EXPECT_EQ(remeasured.name, unrestricted.name);
    EXPECT_EQ(remeasured.description, unrestricted.description);
    if (row.data != kModActive) {
      EXPECT_EQ(again.inMods, 0);
    }
  }
}

TEST_F(MeasuredReadmeTest, RebuildAddsEveryRowInOneFill) {
  RefreshModList(dialog.Context(), dialog.curSel);
  RefreshModList(dialog.Context(), dialog.curSel);
  EXPECT_EQ(dialog.modList.fills, 2);
  EXPECT_FALSE(dialog.modList.filling);
}

// Outside a rebuild nothing is known of the folders: both are looked in.
TEST_F(MeasuredReadmeTest, UnlistedRowLooksInModsThenInInactiveMods) {
  Opens opens;
  EXPECT_EQ(ReadMeasuredReadme(UnlistedFolders(dialog.folders, L"Dormant"), CountingReader(opens)).name, L"Dormant");
  EXPECT_EQ(opens.inMods, 1);
  EXPECT_EQ(opens.inInactiveMods, 1);
}

}  // namespace
}  // namespace tolvane
