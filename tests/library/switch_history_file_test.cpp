/*
 * Tests the undo history's text form and file. HistoryText writes a version line, then per step a
 * header (time, enable count, disable count, 8 lowercase hex checksum digits, words) and one "+"
 * or "-" line per folder; ParseHistory reads it back. The damage cases check that a read keeps
 * only the steps before the first flaw and flags damage. WriteSwitchHistory and ReadSwitchHistory
 * are run on a temporary game folder, with a fault injected at each stage of the file replace.
 * Further tests bound the file's size over 50 steps and check TimeStamp text both ways.
 */
#include "library/switch_history_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>

#include "library/file_system_faults.h"
#include "library/state_text.h"
#include "library/unicode.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using Names = std::vector<std::wstring>;

// Seconds since the Unix epoch (0 reads back as 1970-01-01T00:00:00Z below), so cases can give
// moments as plain integers.
TimeStamp At(long long seconds) { return TimeStamp(std::chrono::seconds(seconds)); }

// The history file's path under the temporary root for the game folder "Orlath"; tests read and
// overwrite it directly to compare bytes.
constexpr char kHistoryAt[] = "Orlath/ModSets/.tolvane/history.txt";

// Three steps, the latest first.
SwitchHistory ThreeSteps() {
  // The first step disables two names, so it writes two "-" lines; the third holds an accented
  // name, which gives the "not UTF-8" case below a multibyte sequence to break.
  return SwitchHistory({
      {L"Disable 2 mods", At(1714588205), {{}, {L"Harbor Lights", L"Old Ships"}}},
      {L"Enable \"Ships\"", At(1714588180), {{L"Ships"}, {}}},
      {L"Apply \"Co-op night\"", At(1714500000), {{L"Ärger", L"B"}, {L"C"}}},
  });
}

// Compares only the first `count` written steps, so a damaged read is checked as a prefix of what
// was written; the ASSERT returns before the loop could index past a short read.
void ExpectSameSteps(const std::vector<SwitchStep>& read, const std::vector<SwitchStep>& written,
                     std::size_t count) {
  ASSERT_EQ(read.size(), count);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(read[i].what, written[i].what);
    EXPECT_EQ(read[i].when, written[i].when);
    EXPECT_EQ(read[i].switches.enable, written[i].switches.enable);
    EXPECT_EQ(read[i].switches.disable, written[i].switches.disable);
  }
}

// Replaces only the first occurrence; if `from` is absent the test fails and the text comes back
// unchanged, so a damage case that no longer matches the text cannot look like a sound read.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A block whose checksum matches, so that only its content can refuse it.
std::string SoundBlock(const std::string& what, const std::string& folderLine) {
  // The time, the words and the folder line, added in this order, give the digits the parser
  // accepts (the test below reads such a block back); the header's "1 0" matches the single "+"
  // line.
  LineChecksum checksum;
  checksum.Add("2024-05-01T18:30:05Z");
  checksum.Add(what);
  checksum.Add(folderLine);
  return "step 2024-05-01T18:30:05Z 1 0 " + checksum.Hex() + " " + what + "\r\n" + folderLine + "\r\n";
}

TEST(HistoryFile, IsPlainTextOneBlockPerStep) {
  const SwitchHistory history({{L"Disable 2 mods", At(1714588205), {{}, {L"Harbor Lights", L"Old Ships"}}},
                               {L"Enable \"Ärger\"", At(0), {{L"Ärger"}, {}}}});
  const std::string text = HistoryText(history);
  const std::vector<std::string_view> lines = SplitLines(text).lines;
  // The version line, then per step a header and its folder lines: 1 + (1 + 2) + (1 + 1) = 6.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "# Tolvane undo history 1");
  // "step " and the 20-character time take 25 bytes and " 0 2 " five more, so the checksum sits at
  // bytes 30 to 37 and the words follow a space at 38.
  EXPECT_EQ(lines[1].substr(0, 30), "step 2024-05-01T18:30:05Z 0 2 ");
  EXPECT_EQ(lines[1].substr(30, 8).find_first_not_of("0123456789abcdef"), std::string_view::npos);
  EXPECT_EQ(lines[1].substr(38), " Disable 2 mods");
  EXPECT_EQ(lines[2], "-Harbor Lights");
  EXPECT_EQ(lines[3], "-Old Ships");
  EXPECT_EQ(lines[4].substr(0, 30), "step 1970-01-01T00:00:00Z 1 0 ");
  // Names are written as UTF-8; Ä is the two bytes C3 84.
  EXPECT_EQ(lines[5], "+\xC3\x84rger");
  // The last line ends in CR LF too.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const HistoryRead read = ParseHistory(text);
  EXPECT_FALSE(read.damaged);
  ExpectSameSteps(read.history.Steps(), history.Steps(), 2);
}

// Read as far as it is sound: the steps before the damage, each exactly as
// written, and never one that the damage touched.
TEST(HistoryFile, DamagedFileIsReadAsFarAsItIsSound) {
  const SwitchHistory written = ThreeSteps();
  const std::string text = HistoryText(written);
  // Searching again from one past the first "step " finds the second header; text cut there holds
  // exactly one whole block.
  const std::size_t secondBlock = text.find("step ", text.find("step ") + 1);
  // Each case: a label, a change made to the sound text, how many leading steps must survive, and
  // whether the read is flagged. Lowering the first header's disable count from 2 to 1 leaves
  // "-Old Ships" where a header should be, so nothing is read; raising the third's to 9 runs past
  // the end, so two steps are kept.
  const struct {
    const char* label;
    std::function<std::string(std::string)> damage;
    std::size_t stepsRead;
    bool damaged;
  } cases[] = {
      {"sound", [](std::string t) { return t; }, 3, false},
      {"line feeds alone",
       [](std::string t) {
         // Erasing the first byte of each CR LF leaves LF line ends, which must still read as
         // sound.
         for (std::size_t at; (at = t.find("\r\n")) != std::string::npos;) t.erase(at, 1);
         return t;
       },
       3, false},
      {"a UTF-8 mark", [](std::string t) { return "\xEF\xBB\xBF" + t; }, 3, false},
      {"ends after a whole block", [&](std::string t) { return t.substr(0, secondBlock); }, 1, false},
      {"cut off in a header", [&](std::string t) { return t.substr(0, secondBlock + 12); }, 1, true},
      {"cut off in a folder line", [&](std::string t) { return t.substr(0, t.size() - 3); }, 2, true},
      {"a folder renamed", [](std::string t) { return Replaced(t, "+Ships", "+Shops"); }, 1, true},
      {"the words changed", [](std::string t) { return Replaced(t, "Enable \"Ships\"", "Enable \"Boats\""); },
       1, true},
      {"a time changed",
       [](std::string t) { return Replaced(t, "2024-05-01T18:29:40Z", "2024-05-01T18:29:41Z"); }, 1, true},
      {"no real date",
       [](std::string t) { return Replaced(t, "2024-05-01T18:29:40Z", "2024-02-30T18:29:40Z"); }, 1, true},
      {"a count changed", [](std::string t) { return Replaced(t, "Z 0 2 ", "Z 0 1 "); }, 0, true},
      {"a count beyond the file", [](std::string t) { return Replaced(t, "Z 2 1 ", "Z 2 9 "); }, 2, true},
      {"a line lost", [](std::string t) { return Replaced(t, "+B\r\n", ""); }, 2, true},
      {"a sign changed", [](std::string t) { return Replaced(t, "-C", "+C"); }, 2, true},
      {"not UTF-8", [](std::string t) { return Replaced(t, "\xC3\x84rger", "\xC3(rger"); }, 2, true},
      {"a line after the last step", [](std::string t) { return t + "hello\r\n"; }, 3, true},
      {"another first line", [](std::string t) { return Replaced(t, "history 1", "history 2"); }, 0, true},
      {"empty", [](std::string) { return std::string(); }, 0, true},
      {"a name that climbs out, checksum and all",
       [](std::string t) {
         // Replacing the first "step " puts the sound block in front of every step, so its refusal
         // leaves zero steps; the matching checksum means only the name's content can refuse it.
         return Replaced(t, "step ", SoundBlock("Enable \"x\"", "+..\\..\\Windows") + "step ");
       },
       0, true},
      {"a sound block of a drive path",
       [](std::string t) { return Replaced(t, "step ", SoundBlock("Enable \"x\"", "+C:evil") + "step "); }, 0,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // `damage` takes the text by value, so every case starts from the same sound text.
    const HistoryRead read = ParseHistory(c.damage(text));
    EXPECT_EQ(read.damaged, c.damaged);
    ExpectSameSteps(read.history.Steps(), written.Steps(), c.stepsRead);
  }
}

// Proves the helper's blocks read when their names are harmless, so the two hostile cases above
// are refused for their names and not for a checksum.
TEST(HistoryFile, TheSoundBlockHelperMakesABlockThatReads) {
  const HistoryRead read = ParseHistory("# Tolvane undo history 1\r\n" + SoundBlock("Enable \"x\"", "+Fine"));
  EXPECT_FALSE(read.damaged);
  ASSERT_EQ(read.history.Steps().size(), 1u);
  EXPECT_EQ(read.history.Steps()[0].switches.enable, Names{L"Fine"});
}

// The folders are made at the first write; a history written is read back
// from the game's folder; a file that is not one is read as empty and
// damaged; a failed write leaves the old file byte for byte.
TEST(HistoryFile, LivesInTheStateFolderAndAFailedWriteKeepsTheOldFile) {
  testing::TempFolder temp;
  temp.MakeFolder("Orlath");
  const std::wstring game = temp.Path("Orlath");
  // With no file yet, the read is empty and not damaged, unlike the unreadable file at the end of
  // this test.
  EXPECT_FALSE(ReadSwitchHistory(game).damaged);
  EXPECT_TRUE(ReadSwitchHistory(game).history.Steps().empty());

  // The first write creates both ModSets and .tolvane; the listings check that only the history
  // file is left there.
  ASSERT_TRUE(WriteSwitchHistory(game, ThreeSteps()).done);
  EXPECT_EQ(temp.List("Orlath/ModSets"), std::vector<std::string>{".tolvane"});
  EXPECT_EQ(temp.List("Orlath/ModSets/.tolvane"), std::vector<std::string>{"history.txt"});
  const std::string before = temp.ReadFile(kHistoryAt);
  ExpectSameSteps(ReadSwitchHistory(game).history.Steps(), ThreeSteps().Steps(), 3);

  // One pass per stage of the replace. Writing an empty history would change the file, so finding
  // the old bytes afterwards shows each failed write left the file alone.
  for (const ReplaceStep step :
       {ReplaceStep::kCreate, ReplaceStep::kWrite, ReplaceStep::kFlush, ReplaceStep::kReplace}) {
    SCOPED_TRACE(static_cast<int>(step));
    const ScopedFileSystemFaults faults({{}, false, std::nullopt, step});
    const FileChange change = WriteSwitchHistory(game, SwitchHistory());
    EXPECT_FALSE(change.done);
    EXPECT_FALSE(change.problem.empty());
  }
  // After all four failures the file still holds the first write's bytes, and nothing else was
  // left beside it.
  EXPECT_EQ(temp.ReadFile(kHistoryAt), before);
  EXPECT_EQ(temp.List("Orlath/ModSets/.tolvane"), std::vector<std::string>{"history.txt"});

  temp.WriteFile(kHistoryAt, "not a history");
  EXPECT_TRUE(ReadSwitchHistory(game).damaged);
  EXPECT_TRUE(ReadSwitchHistory(game).history.Steps().empty());
}

TEST(HistoryFile, AFolderInTheWayIsSaidAndNothingIsRead) {
  testing::TempFolder temp;
  // A file at the ModSets path blocks creating the folder; rfind at position 0 checks that the
  // problem text starts with that phrase.
  temp.WriteFile("Orlath/ModSets", "a file where the folder goes");
  const FileChange change = WriteSwitchHistory(temp.Path("Orlath"), ThreeSteps());
  EXPECT_FALSE(change.done);
  EXPECT_EQ(change.problem.rfind(L"Tolvane cannot create the folder", 0), 0u);

  // A folder at the history file's own path is read as damaged, not as an empty sound history.
  temp.MakeFolder("Other/ModSets/.tolvane/history.txt");
  const HistoryRead read = ReadSwitchHistory(temp.Path("Other"));
  EXPECT_TRUE(read.damaged);
  EXPECT_TRUE(read.history.Steps().empty());
}

// A step holds only what it changed. Its header line is "step ", a time of
// 20 characters, two counts of at most 4 digits, 8 hexadecimal digits,
// 4 spaces and CR LF: at most 47 bytes before its words; each folder line
// is the name's UTF-8 and 3 bytes (the sign, CR LF). Kept whole, the active
// set of 5,000 mods would take about 125 KB a step, 6 MB for 50.
TEST(HistoryFile, SizeAfterFiftyStepsAtFiveThousandMods) {
  Names mods;
  for (int i = 0; i < 5000; ++i)
    mods.push_back(L"Harbor Lights HD " + std::to_wstring(10000 + i));  // 22 units
  const std::size_t nameBytes = 22;
  const auto bound = [&](const SwitchHistory& history) {
    // "# Tolvane undo history 1" is 24 bytes, plus CR LF.
    std::size_t size = 26;  // the first line
    for (const SwitchStep& step : history.Steps()) {
      // Each step costs at most 47 header bytes, its words, and per folder the name and 3 bytes:
      // 22 + 3 = 25.
      size += 47 + WideToUtf8(step.what).size() + step.switches.Count() * (nameBytes + 3);
    }
    return size;
  };
  testing::TempFolder temp;
  temp.MakeFolder("Orlath");
  const struct {
    const char* label;
    std::size_t switchedPerStep;
    std::size_t mostBytes;  // what the bound comes to
  } cases[] = {
      {"a switch of one mod each", 1, 50 * (47 + 30 + 25) + 26},
      {"applying a set that switches 1,000 each", 1000, 50 * (47 + 30 + 1000 * 25) + 26},
      {"switching all 5,000 each", 5000, 50 * (47 + 30 + 5000 * 25) + 26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SwitchHistory history;
    for (std::size_t step = 0; step < 50; ++step) {
      FolderSwitches switches;
      for (std::size_t i = 0; i < c.switchedPerStep; ++i) {
        (step % 2 == 0 ? switches.disable : switches.enable).push_back(mods[(step + i) % mods.size()]);
      }
      history.Record({BulkSwitchWords(step % 2 == 0 ? kModInactive : kModActive, c.switchedPerStep),
                      At(1714588205), switches});
    }
    ASSERT_TRUE(WriteSwitchHistory(temp.Path("Orlath"), history).done);
    const std::uintmax_t size = std::filesystem::file_size(temp.root() / kHistoryAt);
    std::cout << c.label << ": " << size << " bytes\n";
    // The real file must fit the per-step bound, the bound must fit the case's figure, and the
    // file must stay under kMostHistoryBytes.
    EXPECT_LE(size, bound(history));
    EXPECT_LE(bound(history), c.mostBytes);
    EXPECT_LT(size, kMostHistoryBytes);
    const HistoryRead read = ReadSwitchHistory(temp.Path("Orlath"));
    EXPECT_FALSE(read.damaged);
    ExpectSameSteps(read.history.Steps(), history.Steps(), 50);
  }
}

// Covers one second before the epoch and the first and last seconds of years 0 and 9999, which use
// every digit of the four-digit year.
TEST(TimeStamp, IsIso8601InUtcAndOnlyRealDatesRead) {
  const struct {
    long long seconds;
    const char* text;
  } moments[] = {
      {0, "1970-01-01T00:00:00Z"},
      {-1, "1969-12-31T23:59:59Z"},
      {951825600, "2000-02-29T12:00:00Z"},
      {1714588205, "2024-05-01T18:30:05Z"},
      {253402300799, "9999-12-31T23:59:59Z"},
      {-62167219200, "0000-01-01T00:00:00Z"},
  };
  for (const auto& m : moments) {
    SCOPED_TRACE(m.text);
    EXPECT_EQ(TimeStampText(At(m.seconds)), m.text);
    EXPECT_EQ(ParseTimeStamp(m.text), At(m.seconds));
  }
  // In order: the 29th of February in a year that is not a leap year, month 13, hour 24, a space
  // for "T", no "Z", a trailing space, a signed year, and a one-digit month.
  for (const char* wrong :
       {"2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-05-01T24:00:00Z", "2024-05-01 18:30:05Z",
        "2024-05-01T18:30:05", "2024-05-01T18:30:05Z ", "+024-05-01T18:30:05Z", "2024-5-01T18:30:05Z"}) {
    SCOPED_TRACE(wrong);
    EXPECT_EQ(ParseTimeStamp(wrong), std::nullopt);
  }
}

}  // namespace
}  // namespace tolvane
