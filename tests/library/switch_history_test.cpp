#include "library/switch_history.h"

#include <gtest/gtest.h>

#include "library/mod_operations.h"
#include "library/switch_history_file.h"
#include "library/unicode.h"
#include "support/folder_mover.h"
#include "support/game_fixture.h"

namespace tolvane {
namespace {

using Rows = std::vector<std::wstring>;  // "name*" for an active row, in the list's order
using Names = std::vector<std::wstring>;

TimeStamp At(long long seconds) { return TimeStamp(std::chrono::seconds(seconds)); }

class SwitchHistoryTest : public testing::GameFixture {
 protected:
  // Mods in a game folder: Alpha, Beta and Gamma on, Delta, Echo and Foxtrot off.
  SwitchHistoryTest() {
    for (const char* mod : {"Alpha", "Beta", "Gamma"}) MakeGameFolder(std::string("Mods/") + mod);
    for (const char* mod : {"Delta", "Echo", "Foxtrot"}) MakeGameFolder(std::string("inactivemods/") + mod);
    Refresh();
  }

  void Refresh() { RefreshModList(dialog.Context(), dialog.curSel); }
  Rows Shown() { return dialog.modList.Describe(); }
  InstalledMods Installed() const { return testing::InstalledIn(dialog.catalog); }
  FolderSwitches Move(const FolderSwitches& switches) {
    const FolderSwitches done = testing::MoveFolders(GameFolderPath(), switches);
    Refresh();
    return done;
  }

  // Records a step as the window does, in the history read from the file,
  // and writes the file again.
  void RecordInFile(const std::wstring& what, const FolderSwitches& done) {
    HistoryRead read = ReadSwitchHistory(GameFolderPath());
    ASSERT_FALSE(read.damaged);
    read.history.Record({what, TimeStampNow(), done});
    ASSERT_TRUE(WriteSwitchHistory(GameFolderPath(), read.history).done);
  }

  // Undoes the latest step of the file's history as the window does; the plan.
  UndoPlan UndoFromFile() {
    HistoryRead read = ReadSwitchHistory(GameFolderPath());
    EXPECT_FALSE(read.damaged);
    const std::optional<UndoPlan> plan = PlanUndo(read.history, Installed());
    if (!plan) {
      ADD_FAILURE() << "nothing to undo";
      return {};
    }
    Move(plan->switches);
    read.history.RemoveLatest();
    EXPECT_TRUE(WriteSwitchHistory(GameFolderPath(), read.history).done);
    return *plan;
  }

  std::wstring UndoItemFromFile() const { return UndoItemText(ReadSwitchHistory(GameFolderPath()).history); }
};

// A switch by click, a bulk switch and applying a set, each recorded in the
// file and each undone, latest first, from the file read afresh: the mods
// come back as they were before each step.
TEST_F(SwitchHistoryTest, UndoesAToggleABulkSwitchAndAnApplyFromTheReopenedFile) {
  const Rows start = Shown();
  EXPECT_EQ(UndoItemFromFile(), L"Undo");

  // A click on Delta's row: the real switch.
  const int delta = RowOf(L"Delta");
  ToggleModState(dialog.Context(), delta);
  RecordInFile(SwitchWords(kModActive, L"Delta"), {{L"Delta"}, {}});
  Refresh();
  const Rows afterToggle = Shown();

  // "Disable all shown", with a filter that shows Alpha, Beta and Gamma.
  RecordInFile(BulkSwitchWords(kModInactive, 3), Move({{}, {L"Alpha", L"Beta", L"Gamma"}}));
  const Rows afterBulk = Shown();

  // Applying a set of Alpha and Echo: only what differs moves.
  RecordInFile(ApplySetWords(L"Co-op night"), Move({{L"Alpha", L"Echo"}, {L"Delta"}}));
  EXPECT_EQ(Shown(), (Rows{L"Alpha*", L"Beta", L"Delta", L"Echo*", L"Foxtrot", L"Gamma"}));

  EXPECT_EQ(UndoItemFromFile(), L"Undo Apply \"Co-op night\"");
  UndoPlan plan = UndoFromFile();
  EXPECT_EQ(plan.switches.enable, Names{L"Delta"});
  EXPECT_EQ(plan.switches.disable, (Names{L"Alpha", L"Echo"}));
  EXPECT_TRUE(plan.NeedsConfirmation());
  EXPECT_EQ(Shown(), afterBulk);

  EXPECT_EQ(UndoItemFromFile(), L"Undo Disable 3 mods");
  plan = UndoFromFile();
  EXPECT_EQ(plan.switches.enable, (Names{L"Alpha", L"Beta", L"Gamma"}));
  EXPECT_TRUE(plan.NeedsConfirmation());
  EXPECT_EQ(UndoConfirmation(plan), L"Undo Disable 3 mods? 3 mods will be enabled.");
  EXPECT_EQ(Shown(), afterToggle);

  EXPECT_EQ(UndoItemFromFile(), L"Undo Enable \"Delta\"");
  plan = UndoFromFile();
  EXPECT_EQ(plan.switches.disable, Names{L"Delta"});
  EXPECT_FALSE(plan.NeedsConfirmation());
  EXPECT_EQ(Shown(), start);

  EXPECT_EQ(UndoItemFromFile(), L"Undo");
  EXPECT_EQ(PlanUndo(ReadSwitchHistory(GameFolderPath()).history, Installed()), std::nullopt);
}

// Mods deleted since the step are named and skipped; mods already back as
// they were, by hand, stay; a name spelled in another case still matches.
TEST_F(SwitchHistoryTest, UndoSkipsModsDeletedSinceAndMovesOnlyWhatDiffers) {
  SwitchHistory history;
  history.Record({BulkSwitchWords(kModInactive, 3), At(0), {{}, {L"Delta", L"echo", L"Gone"}}});
  // Delta was turned on again by hand; "Gone" was deleted.
  Move({{L"Delta"}, {}});
  const std::optional<UndoPlan> plan = PlanUndo(history, Installed());
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->switches.enable, Names{L"Echo"});
  EXPECT_TRUE(plan->switches.disable.empty());
  EXPECT_EQ(plan->missing, Names{L"Gone"});
  EXPECT_FALSE(plan->NeedsConfirmation());
  EXPECT_EQ(UndoConfirmation(*plan),
            L"Undo Disable 3 mods? 1 mod will be enabled.\n\n"
            L"1 mod of this step is no longer installed and is skipped: Gone");
  Move(plan->switches);
  EXPECT_EQ(Shown(), (Rows{L"Alpha*", L"Beta*", L"Delta*", L"Echo*", L"Foxtrot", L"Gamma*"}));
}

TEST(SwitchHistory, UndoConfirmationCountsBothWays) {
  const struct {
    FolderSwitches switches;
    Names missing;
    const wchar_t* text;
  } cases[] = {
      {{{L"A", L"B"}, {L"C"}}, {}, L"Undo Apply \"Set\"? 2 mods will be enabled and 1 disabled."},
      {{{}, {L"A", L"B"}},
       {L"X", L"Y"},
       L"Undo Apply \"Set\"? 2 mods will be disabled.\n\n"
       L"2 mods of this step are no longer installed and are skipped: X, Y"},
      {{}, {L"X"}, L"Undo Apply \"Set\"?\n\n1 mod of this step is no longer installed and is skipped: X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WideToUtf8(c.text));
    EXPECT_EQ(UndoConfirmation({L"Apply \"Set\"", c.switches, c.missing}), c.text);
  }
}

TEST(SwitchHistory, KeepsTheFiftyLatestStepsLatestFirst) {
  SwitchHistory history;
  for (int i = 1; i <= 60; ++i) {
    history.Record({L"Step " + std::to_wstring(i), At(i), {{L"Mod " + std::to_wstring(i)}, {}}});
  }
  ASSERT_EQ(history.Steps().size(), kMostHistorySteps);
  EXPECT_EQ(history.Steps().front().what, L"Step 60");
  EXPECT_EQ(history.Steps().back().what, L"Step 11");
  EXPECT_EQ(UndoItemText(history), L"Undo Step 60");
  history.RemoveLatest();
  EXPECT_EQ(UndoItemText(history), L"Undo Step 59");
  EXPECT_EQ(history.Steps().size(), kMostHistorySteps - 1);

  // The bound holds for a history read from a file, too.
  const SwitchHistory reread = ParseHistory(HistoryText(history)).history;
  EXPECT_EQ(reread.Steps().size(), kMostHistorySteps - 1);
  EXPECT_EQ(reread.Steps().back().what, L"Step 11");
}

// Words are one line; names no mod folder could bear are left out; a step
// that then switches nothing is no step.
TEST(SwitchHistory, RecordKeepsOnlyWhatAFileAndAMenuCanHold) {
  SwitchHistory history;
  history.Record({L"Apply \"Two\nlines\"", At(0), {{L"Ok", L"a\\b", L".."}, {L"bad:name", L"Fine"}}});
  history.Record({L"Nothing", At(1), {{L"con"}, {}}});
  ASSERT_EQ(history.Steps().size(), 1u);
  EXPECT_EQ(history.Steps()[0].what, L"Apply \"Two lines\"");
  EXPECT_EQ(history.Steps()[0].switches.enable, Names{L"Ok"});
  EXPECT_EQ(history.Steps()[0].switches.disable, Names{L"Fine"});
}

TEST(SwitchHistory, StepWords) {
  EXPECT_EQ(SwitchWords(kModActive, L"Harbor Lights"), L"Enable \"Harbor Lights\"");
  EXPECT_EQ(SwitchWords(kModInactive, L"Harbor Lights"), L"Disable \"Harbor Lights\"");
  EXPECT_EQ(BulkSwitchWords(kModInactive, 57), L"Disable 57 mods");
  EXPECT_EQ(BulkSwitchWords(kModActive, 1), L"Enable 1 mod");
  EXPECT_EQ(ApplySetWords(L"Co-op night"), L"Apply \"Co-op night\"");
}

TEST(InstalledMods, FindsTheExactSpellingFirstThenAnyCase) {
  const InstalledMods installed({{L"Ships", kModActive}, {L"ships", kModInactive}, {L"Ärger", kModActive}});
  ASSERT_NE(installed.Find(L"ships"), nullptr);
  EXPECT_EQ(installed.Find(L"ships")->state, kModInactive);
  EXPECT_EQ(installed.Find(L"SHIPS")->name, L"Ships");
  EXPECT_EQ(installed.Find(L"ärger")->name, L"Ärger");
  EXPECT_EQ(installed.Find(L"Boats"), nullptr);
}

}  // namespace
}  // namespace tolvane
