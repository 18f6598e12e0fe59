#include "library/mod_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "library/file_system_faults.h"
#include "library/mod_narrowing.h"
#include "support/game_fixture.h"

namespace tolvane {
namespace {

using Rows = std::vector<std::wstring>;  // "name*" for an active row

class ModCatalogTest : public testing::GameFixture {
 protected:
  Rows Refresh() {
    RefreshModList(dialog.Context(), dialog.curSel);
    return dialog.modList.Describe();
  }
};

struct LayoutCase {
  const char* name;
  std::vector<const char*> folders;  // relative to GameFolder
  std::vector<const char*> files;
  Rows expected;
};

TEST_F(ModCatalogTest, ListsEachModFolderOnceInSortedOrder) {
  const LayoutCase cases[] = {
      {"no mod folders", {}, {}, {}},
      {"interleaved sort",
       {"Mods/beta", "Mods/Alpha", "inactivemods/Gamma"},
       {},
       {L"Alpha*", L"beta*", L"Gamma"}},
      {"same name in both", {"Mods/Ships", "inactivemods/ships"}, {}, {L"Ships*"}},
      {"same name in both, other case",
       {"Mods/ships", "inactivemods/SHIPS", "inactivemods/Trade"},
       {},
       {L"ships*", L"Trade"}},
      {"same non-ASCII name in both, other case", {u8"Mods/Élan", u8"inactivemods/éLAN"}, {}, {L"\u00C9lan*"}},
      {"file shadows a folder", {"inactivemods/Ships"}, {"Mods/Ships"}, {}},
      {"dot-folders", {"Mods/.backup", "inactivemods/.git", "Mods/Real"}, {}, {L"Real*"}},
      {"loose files", {"inactivemods/Trade"}, {"Mods/mod.zip", "inactivemods/notes.txt"}, {L"Trade"}},
      {"layout folders in another case", {"MODS/One", "InactiveMods/Two"}, {}, {L"One*", L"Two"}},
      {"only inactivemods", {"inactivemods/b", "inactivemods/A"}, {}, {L"A", L"b"}},
      {"the game's other folders",
       {"ModSets/.tolvane", "ModSets/Co-op", "TempMods/Staged", "Mods/Real"},
       {"ModSets/Co-op night.txt"},
       {L"Real*"}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;  // fresh layout per case
    dialog.folders.documents = scratch.Path("Documents");
    scratch.MakeFolder("Documents/My Games/Orlath");
    for (const char* folder : c.folders) scratch.MakeFolder(InGame(folder));
    for (const char* file : c.files) scratch.WriteFile(InGame(file), "x");
    dialog.curSel = -1;
    EXPECT_EQ(Refresh(), c.expected);
  }
}

// The list is ordered by the name each row shows (the readme's, else the
// folder's) without regard to case, ties by folder name; each row holds
// what its own folder's readme says, read once at the rebuild.
TEST_F(ModCatalogTest, OrdersRowsByTheNameTheyShow) {
  WriteGameFile("Mods/Entities/readme.html", "<h1>Arms and Armour</h1><p>Blades.</p>");
  MakeGameFolder("Mods/Bells");
  WriteGameFile("inactivemods/zz/readme.html", "<h1>bells</h1>");
  WriteGameFile("inactivemods/Alpha/readme.html", "<h1>Zephyr</h1><p>Winds.</p>");
  MakeGameFolder("Mods/Ships");
  WriteGameFile("inactivemods/Ships/readme.html", "<h1>Old Ships</h1>");  // a copy the active row does not show
  EXPECT_EQ(Refresh(), (Rows{L"Entities*", L"Bells*", L"zz", L"Ships*", L"Alpha"}));
  std::vector<std::wstring> shown;
  std::vector<std::wstring> descriptions;
  for (const CatalogRow& row : dialog.catalog.AllRows()) {
    shown.push_back(row.ShownName());
    descriptions.push_back(row.readme.description);
  }
  EXPECT_EQ(shown, (Rows{L"Arms and Armour", L"Bells", L"bells", L"Ships", L"Zephyr"}));
  EXPECT_EQ(descriptions, (Rows{L"Blades.", L"", L"", L"", L"Winds."}));
  ASSERT_EQ(dialog.catalog.Count(), dialog.modList.GetCount());
  for (int row = 0; row < dialog.catalog.Count(); ++row) {
    EXPECT_EQ(dialog.catalog.Row(row)->mod.state, dialog.modList.GetItemData(row)) << row;
  }
}

// A readme of megabytes keeps only what a row can show.
TEST_F(ModCatalogTest, KeepsNoMoreOfAReadmeThanARowShows) {
  const std::string words(1024 * 1024, 'w');
  WriteGameFile("Mods/Big/readme.html", "<h1>" + words + "</h1><p>" + words + "</p>");
  Refresh();
  ASSERT_EQ(dialog.catalog.Count(), 1);
  EXPECT_EQ(dialog.catalog.Row(0)->readme.name, std::wstring(kShownTextLimit, L'w'));
  EXPECT_EQ(dialog.catalog.Row(0)->readme.description, std::wstring(kShownTextLimit, L'w'));
}

// A rebuild lets go of the old texts before it reads the new ones; the rows
// keep their mods, the narrowing and what they show by name until then.
TEST_F(ModCatalogTest, DroppingTheTextsKeepsTheModsAndNamesThemAnew) {
  WriteGameFile("Mods/Anchors/readme.html", "<h1>Anchor pack</h1><p>Heavier anchors.</p>");
  MakeGameFolder("inactivemods/Buoys");
  Refresh();
  dialog.catalog.ShowOnly({1});
  const std::uint64_t before = dialog.catalog.Revision();
  dialog.catalog.DropTexts();
  EXPECT_NE(dialog.catalog.Revision(), before);
  ASSERT_EQ(dialog.catalog.AllRows().size(), 2u);
  EXPECT_EQ(dialog.catalog.Count(), 1);
  EXPECT_EQ(dialog.catalog.Row(0)->mod.name, L"Buoys");
  const CatalogRow& anchors = dialog.catalog.AllRows()[0];
  EXPECT_EQ(anchors.mod.name, L"Anchors");
  EXPECT_EQ(anchors.mod.state, kModActive);
  EXPECT_EQ(anchors.ShownName(), L"Anchors");
  EXPECT_TRUE(anchors.ShownDescription().empty());
  EXPECT_EQ(anchors.readme.description.capacity(), std::wstring().capacity());
  EXPECT_EQ(Refresh(), (Rows{L"Anchors*", L"Buoys"}));
  EXPECT_EQ(dialog.catalog.Row(0)->ShownName(), L"Anchor pack");
}

// With no mod to follow (the list held none before), the current row keeps
// its index.
TEST_F(ModCatalogTest, RestoresTheCurrentRowByIndex) {
  struct Case {
    int rows;
    int curSelBefore;
    int curSelAfter;
    int selectedAfter;
  };
  const Case cases[] = {
      {0, -1, -1, -1},                // empty list, no row before: still none
      {0, 1, -1, -1},                 // empty list: no row, none selected
      {3, -1, 0, 0},   {2, 2, 0, 0},  // the last of three rows was deleted
      {3, 1, 1, 1},                   // whatever mod now stands at row 1
      {3, 3, 0, 0},    {3, -5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows, curSel " << c.curSelBefore);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    for (int i = 0; i < c.rows; ++i) scratch.MakeFolder(InGame("Mods/mod" + std::to_string(i)));
    dialog.modList = {};
    dialog.curSel = c.curSelBefore;
    Refresh();
    EXPECT_EQ(dialog.curSel, c.curSelAfter);
    EXPECT_EQ(dialog.modList.selected, c.selectedAfter);
  }
}

TEST_F(ModCatalogTest, ReplacesEveryRowAndRepaintsOnce) {
  MakeGameFolder("Mods/Ships");
  dialog.modList.AddString(L"stale");
  const int invalidationsBefore = dialog.modList.invalidations;
  EXPECT_EQ(Refresh(), Rows{L"Ships*"});
  EXPECT_TRUE(dialog.modList.redraw);
  EXPECT_EQ(dialog.modList.invalidations, invalidationsBefore + 1);
  EXPECT_EQ(dialog.modList.erasingInvalidations, 1);
}

// The mods a set is applied to: the catalog's, with their states, and no
// readme read for them.
TEST_F(ModCatalogTest, ListsTheInstalledModsWithoutTheirReadmes) {
  WriteGameFile("Mods/beta/readme.html", "<h1>Beta</h1>");
  MakeGameFolder("Mods/Alpha");
  MakeGameFolder("Mods/.backup");
  MakeGameFolder("inactivemods/ALPHA");
  MakeGameFolder("inactivemods/Gamma");
  MakeGameFolder("ModSets/Delta");
  int reads = 0;
  std::vector<ModEntry> mods;
  {
    const ScopedFileSystemFaults counting(
        {{}, false, std::nullopt, ReplaceStep::kNone, [&](const std::wstring&) { ++reads; }});
    mods = ListInstalledMods(dialog.game);
  }
  EXPECT_EQ(reads, 0);
  std::map<std::wstring, ModState> states;
  for (const ModEntry& mod : mods) states[mod.name] = mod.state;
  EXPECT_EQ(mods.size(), 3u);
  EXPECT_EQ(states, (std::map<std::wstring, ModState>{
                        {L"Alpha", kModActive}, {L"Gamma", kModInactive}, {L"beta", kModActive}}));
  dialog.folders.documents.reset();
  EXPECT_TRUE(ListInstalledMods(dialog.game).empty());
}

TEST_F(ModCatalogTest, UnresolvedDocumentsListsNothing) {
  MakeGameFolder("Mods/Ships");
  dialog.folders.documents.reset();
  dialog.curSel = 2;
  EXPECT_EQ(Refresh(), Rows{});
  EXPECT_EQ(dialog.curSel, -1);
  EXPECT_EQ(dialog.modList.selected, -1);
  EXPECT_TRUE(dialog.modList.redraw);
}

// The current row follows the mod it named while that mod is listed; when it
// is gone, its index decides.
TEST_F(ModCatalogTest, KeepsTheCurrentModThroughARebuild) {
  struct Case {
    const char* name;
    std::vector<const char*> before;  // folders below GameFolder
    const wchar_t* current;           // the mod on the current row
    std::vector<const char*> added;   // made from outside before the rebuild
    std::vector<const char*> removed;
    const wchar_t* expected;  // the mod on the current row after it; nullptr for none
  };
  const Case cases[] = {
      {"rows added before it",
       {"Mods/Gamma", "Mods/Delta"},
       L"Gamma",
       {"Mods/Alpha", "inactivemods/Beta"},
       {},
       L"Gamma"},
      {"rows removed before it", {"Mods/a", "Mods/b", "inactivemods/c"}, L"c", {}, {"Mods/a"}, L"c"},
      {"it became active under another spelling",
       {"inactivemods/ships", "Mods/Zed"},
       L"ships",
       {"Mods/Ships", "Mods/Alpha"},
       {},
       L"Ships"},
      {"it was removed", {"Mods/a", "Mods/b", "Mods/c"}, L"b", {}, {"Mods/b"}, L"c"},
      {"it was removed, the last row", {"Mods/a", "Mods/b", "Mods/c"}, L"c", {}, {"Mods/c"}, L"a"},
      {"every mod was removed",
       {"Mods/a", "inactivemods/b"},
       L"b",
       {},
       {"Mods/a", "inactivemods/b"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    for (const char* folder : c.before) scratch.MakeFolder(InGame(folder));
    Refresh();
    dialog.curSel = RowOf(c.current);
    for (const char* folder : c.added) scratch.MakeFolder(InGame(folder));
    for (const char* folder : c.removed) std::filesystem::remove(scratch.root() / InGame(folder));
    Refresh();
    EXPECT_EQ(dialog.curSel, c.expected ? RowOf(c.expected) : -1);
    EXPECT_EQ(dialog.modList.selected, dialog.curSel);
  }
}

// After a rebuild the current row is wholly in view; otherwise the view
// keeps its top row: the same mod while it is listed, else the same index.
// Both happen once painting is back, since a suspended list does not scroll.
TEST_F(ModCatalogTest, ShowsTheCurrentRowAndKeepsTheTopRow) {
  struct Case {
    const char* name;
    int topBefore;
    int currentBefore;                // index among m00..m19
    std::vector<const char*> added;   // made from outside before the rebuild
    std::vector<const char*> removed;
    int topAfter;
    int currentAfter;
  };
  const Case cases[] = {
      {"current row below the view", 0, 17, {}, {}, 13, 17},
      {"current row above the view", 12, 3, {}, {}, 3, 3},
      {"current row in view: the top stays", 4, 6, {}, {}, 4, 6},
      {"a row added above: the top mod stays on top", 4, 6, {"Mods/a0"}, {}, 5, 7},
      {"the top mod removed: the same index", 4, 6, {}, {"Mods/m04"}, 4, 5},
      {"a row added pushes the current row out", 4, 8, {"Mods/m05b"}, {}, 5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempFolder scratch;
    dialog.folders.documents = scratch.Path("Documents");
    for (int i = 0; i < 20; ++i) scratch.MakeFolder(InGame("Mods/m" + std::string(i < 10 ? "0" : "") + std::to_string(i)));
    dialog.modList = {};
    Refresh();
    dialog.modList.SetTopIndex(c.topBefore);
    dialog.curSel = c.currentBefore;
    for (const char* folder : c.added) scratch.MakeFolder(InGame(folder));
    for (const char* folder : c.removed) std::filesystem::remove(scratch.root() / InGame(folder));
    Refresh();
    EXPECT_EQ(dialog.modList.topIndex, c.topAfter);
    EXPECT_EQ(dialog.curSel, c.currentAfter);
    EXPECT_EQ(dialog.modList.selected, c.currentAfter);
    EXPECT_EQ(dialog.modList.movesWhileSuspended, 0);
  }
}

// Two folders whose names differ only in case are two rows on POSIX; the
// current row stays on the one it named.
TEST_F(ModCatalogTest, KeepsTheExactNameBeforeACaseVariant) {
  MakeGameFolder("Mods/Ships");
  MakeGameFolder("Mods/ships");
  if (Refresh().size() != 2) GTEST_SKIP() << "one folder for both spellings here";
  for (const auto& [name, added] : {std::pair{L"ships", "Mods/Alpha"}, std::pair{L"Ships", "Mods/Beta"}}) {
    SCOPED_TRACE(added);
    dialog.curSel = RowOf(name);
    MakeGameFolder(added);  // a row before both
    Refresh();
    EXPECT_EQ(dialog.modList.GetText(dialog.curSel), name);
  }
}

// An install names the mod to show; without it listed, the rebuild keeps the
// current row as it always does.
TEST_F(ModCatalogTest, SelectsTheNamedModWhenItIsListed) {
  struct Case {
    const wchar_t* select;
    const wchar_t* current;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"Gamma", L"Alpha", L"Gamma"},
      {L"gamma", L"Alpha", L"Gamma"},
      {L"Missing", L"Delta", L"Delta"},
      {L"Missing", nullptr, L"Alpha"},
  };
  for (const char* folder : {"Mods/Alpha", "inactivemods/Beta", "Mods/Delta", "inactivemods/Gamma"}) {
    MakeGameFolder(folder);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "select " << c.select);
    Refresh();
    dialog.curSel = c.current ? RowOf(c.current) : -1;
    RefreshModList(dialog.Context(), dialog.curSel, c.select);
    EXPECT_EQ(dialog.curSel, RowOf(c.expected));
    EXPECT_EQ(dialog.modList.selected, dialog.curSel);
  }
}

// A folder whose path would not fit in 259 characters could never be acted
// on, so it is not listed.
TEST_F(ModCatalogTest, SkipsFoldersWhosePathWouldBeCutOff) {
  const std::string deep(120, 'd');
  temp.MakeFolder(deep + "/Documents/My Games/Orlath");
  dialog.folders.documents = temp.Path(deep + "/Documents");
  const std::size_t rootLength = (*dialog.folders.documents + L"\\My Games\\Orlath\\inactivemods\\").size();
  ASSERT_LT(rootLength, 250u);
  const std::string fits(259 - rootLength, 'f');
  const std::string tooLong(260 - rootLength, 'g');
  temp.MakeFolder(deep + "/Documents/My Games/Orlath/inactivemods/" + fits);
  temp.MakeFolder(deep + "/Documents/My Games/Orlath/inactivemods/" + tooLong);
  EXPECT_EQ(Refresh(), Rows{std::wstring(fits.begin(), fits.end())});
}

TEST_F(ModCatalogTest, ModFolderPathNamesTheFolderOfTheRowsState) {
  const std::size_t rootLength = GamePathOf(L"inactivemods\\").size();
  ASSERT_LT(rootLength, 250u);
  const std::wstring fits(259 - rootLength, L'f');
  const std::wstring tooLong(260 - rootLength, L'g');
  struct Case {
    const char* what;
    std::wstring_view name;
    ModState state;
    bool documentsResolved;
    const wchar_t* expectedRoot;  // the folder below GameFolder that holds it; nullptr for none
  };
  const Case cases[] = {
      {"active", L"Ships", kModActive, true, L"Mods"},
      {"inactive", L"Ships", kModInactive, true, L"inactivemods"},
      {"another state value", L"Ships", 2, true, L"inactivemods"},
      {"a negative state value", L"Ships", -1, true, L"inactivemods"},
      {"empty name, active", L"", kModActive, true, nullptr},
      {"empty name, inactive", L"", kModInactive, true, nullptr},
      {"unresolved Documents", L"Ships", kModActive, false, nullptr},
      {"a name that just fits", fits, kModInactive, true, L"inactivemods"},
      {"a name one unit too long", tooLong, kModInactive, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::FixedKnownFolders folders;
    if (c.documentsResolved) folders.documents = dialog.folders.documents;
    std::optional<std::wstring> expected;
    if (c.expectedRoot) expected = GamePathOf(std::wstring(c.expectedRoot) + L"\\" + std::wstring(c.name));
    EXPECT_EQ(ModFolderPath(GameFolderInUse::Default(folders), {std::wstring(c.name), c.state}), expected);
  }
}

// ---- The list narrowed by a filter ----

class NarrowedListTest : public ModCatalogTest {
 protected:
  NarrowedListTest() {
    for (const char* mod : {"Mods/Anchors", "Mods/Bells", "inactivemods/Cannons", "Mods/Decks", "inactivemods/Maps"})
      MakeGameFolder(mod);
    WriteGameFile("inactivemods/Maps/readme.html", "<h1>Sea charts</h1><p>Big maps of the coast.</p>");
    Refresh();
  }
  Rows Narrow(const std::wstring& text, ModShow show = ModShow::kAll) {
    dialog.listFilter.filter = {text, show};
    NarrowModList(dialog.Context(), dialog.curSel);
    return dialog.modList.Describe();
  }
  std::wstring Current() const { return dialog.curSel < 0 ? L"" : dialog.modList.GetText(dialog.curSel); }
};

// The shown rows, and the current row: kept while shown, else the next
// shown row, else the previous one, else none.
TEST_F(NarrowedListTest, ShowsWhatTheFilterLeavesAndKeepsTheCurrentRowNearby) {
  const struct {
    const char* label;
    const wchar_t* currentBefore;
    const wchar_t* text;
    ModShow show;
    Rows rows;
    const wchar_t* current;  // empty: none
  } cases[] = {
      {"kept", L"Bells", L"l", ModShow::kAll, {L"Bells*"}, L"Bells"},
      {"the next when hidden", L"Bells", L"", ModShow::kInactive, {L"Cannons", L"Maps"}, L"Cannons"},
      {"the previous when none follows", L"Decks", L"an", ModShow::kAll, {L"Anchors*", L"Cannons"}, L"Cannons"},
      {"a description matches", L"Anchors", L"coast", ModShow::kAll, {L"Maps"}, L"Maps"},
      {"the folder name matches", L"Anchors", L"maps", ModShow::kAll, {L"Maps"}, L"Maps"},
      {"none", L"Anchors", L"zebra", ModShow::kAll, {}, L""},
      {"nothing narrows", L"Decks", L"", ModShow::kAll, {L"Anchors*", L"Bells*", L"Cannons", L"Decks*", L"Maps"},
       L"Decks"},
      {"a row measured by its shown name, under both words", L"Anchors", L"\"sea charts\" big", ModShow::kInactive,
       {L"Maps"}, L"Maps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Narrow(L"");
    dialog.curSel = RowOf(c.currentBefore);
    EXPECT_EQ(Narrow(c.text, c.show), c.rows);
    EXPECT_EQ(Current(), c.current);
    EXPECT_EQ(dialog.modList.selected, dialog.curSel);
  }
}

// F5 keeps the filter; a mod that an install names and that the filter
// would hide clears it, so that the player sees the mod selected.
TEST_F(NarrowedListTest, ARebuildKeepsTheFilterUnlessItHidesTheModToSelect) {
  Narrow(L"", ModShow::kActive);
  EXPECT_EQ(Refresh(), (Rows{L"Anchors*", L"Bells*", L"Decks*"}));
  MakeGameFolder("inactivemods/Oars");
  RefreshModList(dialog.Context(), dialog.curSel, L"Oars");
  EXPECT_EQ(dialog.modList.Describe(), (Rows{L"Anchors*", L"Bells*", L"Cannons", L"Decks*", L"Oars", L"Maps"}));
  EXPECT_EQ(dialog.listFilter.filter.show, ModShow::kAll);
  EXPECT_EQ(Current(), L"Oars");
}

// Narrowing reads no readme: the catalog holds the texts.
TEST_F(NarrowedListTest, NarrowingReadsNoReadme) {
  int reads = 0;
  const ScopedFileSystemFaults faults({.onFileRead = [&](const std::wstring&) { ++reads; }});
  EXPECT_EQ(Narrow(L"sea charts"), Rows{L"Maps"});
  EXPECT_EQ(Narrow(L""), (Rows{L"Anchors*", L"Bells*", L"Cannons", L"Decks*", L"Maps"}));
  EXPECT_EQ(reads, 0);
}

}  // namespace
}  // namespace tolvane
