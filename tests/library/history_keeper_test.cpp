#include "library/history_keeper.h"

#include <gtest/gtest.h>

#include "library/switch_history_file.h"
#include "support/game_fixture.h"

namespace tolvane {
namespace {

class HistoryKeeperTest : public testing::GameFixture {
 protected:
  static SwitchStep Step(const std::wstring& what, std::vector<std::wstring> enabled) {
    return {what, TimeStampNow(), {std::move(enabled), {}}};
  }
  std::vector<std::wstring> StepsOnDisk() const {
    std::vector<std::wstring> steps;
    const HistoryRead read = ReadSwitchHistory(GameFolderPath());
    for (const SwitchStep& step : read.history.Steps()) steps.push_back(step.what);
    return steps;
  }
};

// Each change reaches the file, in order; one made just before the keeper
// goes is not lost; a reopened keeper reads them back.
TEST_F(HistoryKeeperTest, EveryChangeReachesTheFileAndIsReadBack) {
  {
    HistoryKeeper keeper(GameFolderPath());
    keeper.Record(Step(L"Enable \"Ships\"", {L"Ships"}));
    keeper.Flush();
    EXPECT_EQ(StepsOnDisk(), std::vector<std::wstring>{L"Enable \"Ships\""});
    keeper.Record(Step(L"Enable 2 mods", {L"Oars", L"Sails"}));
    keeper.RemoveLatest();
    keeper.Record(Step(L"Enable \"Masts\"", {L"Masts"}));
  }
  EXPECT_EQ(StepsOnDisk(), (std::vector<std::wstring>{L"Enable \"Masts\"", L"Enable \"Ships\""}));
  const HistoryKeeper reopened(GameFolderPath());
  ASSERT_NE(reopened.History().Latest(), nullptr);
  EXPECT_EQ(reopened.History().Latest()->switches.enable, std::vector<std::wstring>{L"Masts"});
}

// Without a game folder nothing is written anywhere.
TEST_F(HistoryKeeperTest, WithoutAGameFolderNothingIsWritten) {
  {
    HistoryKeeper keeper(std::nullopt);
    keeper.Record(Step(L"Enable \"Ships\"", {L"Ships"}));
    keeper.Flush();
    EXPECT_EQ(keeper.History().Steps().size(), 1u);
  }
  EXPECT_EQ(ListGame(""), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvane
