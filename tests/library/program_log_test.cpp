/*
 * Checks the program log by pointing it at a fresh local application data folder for each test and
 * detaching it afterwards. The tests read the written bytes back to check four things: the log's
 * path, its timestamped UTF-8 lines, how it starts afresh past kLogSizeLimit, and that nothing is
 * written when no folder is known.
 */
#include "library/program_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/fake_dialog.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

// The program's log in a test's own local application data.
class ProgramLogTest : public ::testing::Test {
 protected:
  ProgramLogTest() {
    folders.localAppData = temp.Path("Local");
    temp.MakeFolder("Local");
    // UseProgramLog keeps this pointer. The destructor body runs before any member is destroyed,
    // so detaching there leaves no pointer to a dead `folders`.
    UseProgramLog(&folders);
  }
  ~ProgramLogTest() override { UseProgramLog(nullptr); }

  testing::TempFolder temp;
  testing::FixedKnownFolders folders;
};

TEST_F(ProgramLogTest, LinesAreAppendedInUtf8AfterTheirTime) {
  EXPECT_EQ(ProgramLogPath(), temp.Path("Local") + L"\\Tolvane\\Tolvane.log");
  AppendToProgramLog(L"Install: Caf\u00e9.zip: not a zip archive");
  AppendToProgramLog(L"Delete: the second line");
  const std::string log = temp.ReadFile("Local/Tolvane/Tolvane.log");
  const std::regex lines(
      "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  Install: Caf\xC3\xA9\\.zip: not a zip archive\r\n"
      "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  Delete: the second line\r\n");
  // regex_match has to cover the whole file, so any extra byte fails, such as a mark in front or a
  // third line.
  EXPECT_TRUE(std::regex_match(log, lines)) << log;
}

// Past its limit the log starts afresh; the full one is kept, replacing
// the one kept before.
TEST_F(ProgramLogTest, AFullLogIsKeptAsTheOneBefore) {
  temp.WriteFile("Local/Tolvane/Tolvane.log.1", "the oldest log");
  const std::wstring line(1000, L'x');
  // The 23 is 19 characters of time, 2 spaces and 2 for CR LF. linesToFill is one line more than
  // fits in the limit. For a limit of 10230 bytes that gives 11 lines, 11253 bytes, and the last
  // append crosses it.
  const std::uint64_t lineBytes = 1000 + 23;  // time, two spaces, text, CR LF
  const std::uint64_t linesToFill = kLogSizeLimit / lineBytes + 1;
  for (std::uint64_t i = 0; i < linesToFill; ++i) AppendToProgramLog(line);
  EXPECT_FALSE(temp.Exists("Local/Tolvane/Tolvane.log"));
  EXPECT_GT(temp.ReadFile("Local/Tolvane/Tolvane.log.1").size(), kLogSizeLimit);
  AppendToProgramLog(L"afresh");
  const std::string fresh = temp.ReadFile("Local/Tolvane/Tolvane.log");
  EXPECT_EQ(fresh.substr(fresh.size() - 8), "afresh\r\n");
  // A fresh log holding only "afresh" is 19 + 2 + 6 + 2 = 29 bytes, well below 64.
  EXPECT_LT(fresh.size(), 64u);
}

TEST_F(ProgramLogTest, WithoutAFolderNothingIsWritten) {
  folders.localAppData.reset();
  EXPECT_EQ(ProgramLogPath(), std::nullopt);
  AppendToProgramLog(L"nowhere");
  EXPECT_EQ(temp.List("Local"), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvane
