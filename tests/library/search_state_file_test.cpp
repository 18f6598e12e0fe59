/*
 * Checks that a broken-mod search survives being written as text and read back: from the game
 * folder at every answer, in its exact line layout, and against hand damage that must be refused
 * whole. The helpers build numbered suspects, answer as a player whose problem needs mods 10 and
 * 50 would, and compare two searches field by field. Rechecked and Replaced forge damage that
 * still carries a matching checksum, so refusal must then come from replaying the answers, not
 * from the check line. The disk test also makes each step of the replacing write fail and expects
 * the old file to stay untouched.
 */
#include "library/search_state_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "library/file_system_faults.h"
#include "library/state_text.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

constexpr char kStateAt[] = "Orlath/ModSets/.tolvane/search.txt";

// Folders mod_0, mod_1, … with names Mod 0, Mod 1, …, so a suspect's index is the number in both
// of its strings.
std::vector<Suspect> SuspectsOf(std::size_t count) {
  std::vector<Suspect> suspects;
  for (std::size_t i = 0; i < count; ++i)
    suspects.push_back({L"mod_" + std::to_wstring(i), L"Mod " + std::to_wstring(i)});
  return suspects;
}

// The answer of a player whose problem needs mods 10 and 50, who cannot
// tell at every fifth test.
SearchAnswer AnswerFor(const BrokenModSearch& search) {
  // Tests 5, 10, 15 and so on get can't-tell, so the state file must replay skipped answers mixed
  // in with the others.
  if (search.TestNumber() % 5 == 0) return SearchAnswer::kCantTell;
  // Still there only when the test runs both mod 10 and mod 50; a test missing either one makes
  // the problem go away.
  return search.CurrentTest()[10] && search.CurrentTest()[50] ? SearchAnswer::kStillThere
                                                              : SearchAnswer::kGone;
}

// Compares every field a read-back search exposes; the sizes are asserted first so the index loops
// below never run past the shorter list.
void ExpectSameSearch(const BrokenModSearch& read, const BrokenModSearch& written) {
  ASSERT_EQ(read.Suspects().size(), written.Suspects().size());
  for (std::size_t i = 0; i < read.Suspects().size(); ++i) {
    EXPECT_EQ(read.Suspects()[i].folder, written.Suspects()[i].folder);
    EXPECT_EQ(read.Suspects()[i].name, written.Suspects()[i].name);
  }
  EXPECT_EQ(read.End(), written.End());
  EXPECT_EQ(read.TestNumber(), written.TestNumber());
  EXPECT_EQ(read.MostTests(), written.MostTests());
  EXPECT_EQ(read.RemainingSuspects(), written.RemainingSuspects());
  EXPECT_EQ(read.CurrentTest(), written.CurrentTest());
  ASSERT_EQ(read.Answered().size(), written.Answered().size());
  for (std::size_t i = 0; i < read.Answered().size(); ++i) {
    EXPECT_EQ(read.Answered()[i].on, written.Answered()[i].on);
    EXPECT_EQ(read.Answered()[i].answer, written.Answered()[i].answer);
  }
}

// Written at each answer, read back as if Tolvane started again: the same
// test, and the search read back goes on to the same end.
TEST(SearchStateFile, ReadBackAtEveryAnswerItGoesOnAsBefore) {
  testing::TempFolder temp;
  temp.MakeFolder("Orlath");
  const std::wstring game = temp.Path("Orlath");
  // Before any write there is no file, and that reads as none rather than damaged.
  EXPECT_EQ(ReadSearchState(game).state, SearchStateRead::State::kNone);
  BrokenModSearch search = *BrokenModSearch::Start(SuspectsOf(64));
  while (search.Running()) {
    search.Answer(AnswerFor(search));
    ASSERT_TRUE(WriteSearchState(game, search).done);
    SearchStateRead read = ReadSearchState(game);
    ASSERT_EQ(read.state, SearchStateRead::State::kRead);
    ExpectSameSearch(*read.search, search);
    // At test 9 the read-back copy is driven to its end on its own; AnswerFor looks only at the
    // search, so the copy must name the same culprits as the original.
    if (search.TestNumber() == 9) {
      while (read.search->Running()) read.search->Answer(AnswerFor(*read.search));
      EXPECT_EQ(read.search->Culprits(), (std::vector<std::size_t>{10, 50}));
    }
  }
  EXPECT_EQ(search.Culprits(), (std::vector<std::size_t>{10, 50}));
  // Removing succeeds while the file is there, and again once it is already gone.
  EXPECT_TRUE(RemoveSearchState(game));
  EXPECT_FALSE(temp.Exists(kStateAt));
  EXPECT_TRUE(RemoveSearchState(game));
  EXPECT_EQ(ReadSearchState(game).state, SearchStateRead::State::kNone);
}

TEST(SearchStateFile, IsPlainTextWithNamesOnOneLine) {
  BrokenModSearch search =
      *BrokenModSearch::Start({{L"Harbor Lights", L"Harbor\tLights\n"}, {L"\u00c4rger", L"\u00c4rger"}});
  search.Answer(SearchAnswer::kGone);
  search.Answer(SearchAnswer::kCantTell);
  const std::string text = SearchStateText(search);
  const std::vector<std::string_view> lines = SplitLines(text).lines;
  // The header, two suspects, two answers and the check line.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "# Tolvane broken mod search 1");
  // The tab and the line feed in the name each become a space, so each suspect stays on one line
  // with a tab between folder and name.
  EXPECT_EQ(lines[1], "suspect Harbor Lights\tHarbor Lights ");
  EXPECT_EQ(lines[2], "suspect \xC3\x84rger\t\xC3\x84rger");
  // After the answer comes one digit per suspect, giving the test the answer was given on.
  EXPECT_EQ(lines[3], "answer gone 00");
  // Only the prefix is fixed; the digits of the second test and the checksum below depend on the
  // search.
  EXPECT_EQ(lines[4].substr(0, 12), "answer skip ");
  EXPECT_EQ(lines[5].substr(0, 6), "check ");
  const SearchStateRead read = ParseSearchState(text);
  ASSERT_EQ(read.state, SearchStateRead::State::kRead);
  EXPECT_EQ(read.search->Suspects()[0].name, L"Harbor Lights ");
  // Two answers were given, so the pending test is the third; numbering starts at 1.
  EXPECT_EQ(read.search->TestNumber(), 3u);
}

// The lines before the last one, with a check line that matches them.
std::string Rechecked(const std::string& text) {
  // The last line is dropped as the check line, and the checksum is taken over the rest in order,
  // with each line written back ending in CRLF.
  std::vector<std::string_view> lines = SplitLines(text).lines;
  lines.pop_back();
  LineChecksum checksum;
  std::string out;
  for (const std::string_view line : lines) {
    checksum.Add(line);
    out += std::string(line) + "\r\n";
  }
  return out + "check " + checksum.Hex() + "\r\n";
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // A missing `from` fails the test but returns the text unchanged, so the case still runs to its
  // own expectation.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Damaged by hand: refused whole, whether the checksum gives it away or a
// change made with a matching checksum does not replay.
TEST(SearchStateFile, DamagedByHandIsRefused) {
  BrokenModSearch search = *BrokenModSearch::Start(SuspectsOf(4));
  search.Answer(SearchAnswer::kGone);      // 0000
  search.Answer(SearchAnswer::kCantTell);  // 1100
  search.Answer(SearchAnswer::kGone);
  const std::string text = SearchStateText(search);
  // Guards the exact answer line that the replay cases below edit.
  ASSERT_NE(text.find("answer skip 1100\r\n"), std::string::npos) << text;
  // A search of four suspects that is over after one still-there answer, for the cases that need
  // an ended search.
  const std::string finished = [] {
    BrokenModSearch ended = *BrokenModSearch::Start(SuspectsOf(4));
    ended.Answer(SearchAnswer::kStillThere);
    return SearchStateText(ended);
  }();
  using State = SearchStateRead::State;
  // Each case builds its text only when called; the checksum-and-all cases get past the check
  // line, so their refusal has to come from replaying answers or from the rules for suspect lines.
  const struct {
    const char* label;
    std::function<std::string()> damaged;
    State state;
  } cases[] = {
      {"sound", [&] { return text; }, State::kRead},
      {"line feeds alone",
       [&] {
         std::string t = text;
         // Erases the CR of each CRLF and leaves the bare line feed; the search starts again from
         // the front each time.
         for (std::size_t at; (at = t.find("\r\n")) != std::string::npos;) t.erase(at, 1);
         return t;
       },
       State::kRead},
      {"a UTF-8 mark", [&] { return "\xEF\xBB\xBF" + text; }, State::kRead},
      {"cut off", [&] { return text.substr(0, text.size() / 2); }, State::kDamaged},
      {"the check line lost", [&] { return text.substr(0, text.rfind("check ")); }, State::kDamaged},
      {"an answer changed", [&] { return Replaced(text, "answer skip", "answer gone"); }, State::kDamaged},
      {"an answer changed, checksum and all",
       [&] { return Rechecked(Replaced(text, "answer skip 1100", "answer gone 1100")); }, State::kDamaged},
      {"a test changed, checksum and all",
       [&] { return Rechecked(Replaced(text, "answer skip 1100", "answer skip 1000")); }, State::kDamaged},
      {"a test cut short, checksum and all",
       [&] { return Rechecked(Replaced(text, "answer skip 1100", "answer skip 110")); }, State::kDamaged},
      {"an unknown answer, checksum and all",
       [&] { return Rechecked(Replaced(text, "answer skip", "answer maybe")); }, State::kDamaged},
      {"an answer after the end, checksum and all",
       [&] {
         return Rechecked(
             Replaced(finished, "answer still 0000\r\n", "answer still 0000\r\nanswer gone 0000\r\n"));
       },
       State::kDamaged},
      {"a folder that climbs out, checksum and all",
       [&] { return Rechecked(Replaced(text, "suspect mod_2\t", "suspect ..\\..\\Windows\t")); },
       State::kDamaged},
      {"a folder with a drive, checksum and all",
       [&] { return Rechecked(Replaced(text, "suspect mod_2\t", "suspect C:x\t")); }, State::kDamaged},
      {"a suspect without its name, checksum and all",
       [&] { return Rechecked(Replaced(text, "suspect mod_2\tMod 2", "suspect mod_2")); }, State::kDamaged},
      {"one suspect, checksum and all",
       [&] {
         return Rechecked(Replaced(
             finished, "suspect mod_1\tMod 1\r\nsuspect mod_2\tMod 2\r\nsuspect mod_3\tMod 3\r\n", ""));
       },
       State::kDamaged},
      {"a line after the check", [&] { return text + "answer gone 0000\r\n"; }, State::kDamaged},
      {"another first line", [&] { return Rechecked(Replaced(text, "search 1", "search 2")); },
       State::kDamaged},
      {"not UTF-8, checksum and all", [&] { return Rechecked(Replaced(text, "Mod 2", "Mod \xC3(")); },
       State::kDamaged},
      {"empty", [] { return std::string(); }, State::kDamaged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A search is present exactly when the state is read, so a damaged file gives none at all.
    const SearchStateRead read = ParseSearchState(c.damaged());
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.search.has_value(), c.state == State::kRead);
  }
}

// Written to the game's folder, damaged there by hand, read back: refused
// cleanly; a failed write leaves the previous state byte for byte.
TEST(SearchStateFile, DamagedOnDiskIsRefusedAndAFailedWriteKeepsTheOldOne) {
  testing::TempFolder temp;
  temp.MakeFolder("Orlath");
  const std::wstring game = temp.Path("Orlath");
  BrokenModSearch search = *BrokenModSearch::Start(SuspectsOf(8));
  search.Answer(SearchAnswer::kGone);
  ASSERT_TRUE(WriteSearchState(game, search).done);
  const std::string written = temp.ReadFile(kStateAt);

  search.Answer(SearchAnswer::kGone);
  // Each step of the replacing write is made to fail in turn, but only while its fault object is
  // in scope.
  for (const ReplaceStep step :
       {ReplaceStep::kCreate, ReplaceStep::kWrite, ReplaceStep::kFlush, ReplaceStep::kReplace}) {
    SCOPED_TRACE(static_cast<int>(step));
    const ScopedFileSystemFaults faults({{}, false, std::nullopt, step});
    EXPECT_FALSE(WriteSearchState(game, search).done);
  }
  // No failed write changed the file that was written after the first answer.
  EXPECT_EQ(temp.ReadFile(kStateAt), written);
  // Still the state after one answer, so the pending test is 2.
  EXPECT_EQ(ReadSearchState(game).search->TestNumber(), 2u);

  // One test digit is altered without a new checksum.
  temp.WriteFile(kStateAt, Replaced(written, "answer gone 00000000", "answer gone 00010000"));
  EXPECT_EQ(ReadSearchState(game).state, SearchStateRead::State::kDamaged);
  // Losing the last five bytes cuts into the check line.
  temp.WriteFile(kStateAt, written.substr(0, written.size() - 5));
  EXPECT_EQ(ReadSearchState(game).state, SearchStateRead::State::kDamaged);

  // A folder in the file's place reads as damaged, and removing it fails.
  temp.MakeFolder("Other/ModSets/.tolvane/search.txt");
  EXPECT_EQ(ReadSearchState(temp.Path("Other")).state, SearchStateRead::State::kDamaged);
  EXPECT_FALSE(RemoveSearchState(temp.Path("Other")));
}

}  // namespace
}  // namespace tolvane
