/*
 * Saves and restores a broken-mod search as text: a first line, a "suspect" line per suspect, an
 * "answer" line per answered test with that test's bits, then a "check" line whose hex checksum
 * covers every line before it. Reading does not take the stored tests as given: it starts a fresh
 * search from the suspects and replays each answer, and each recorded bit string must equal the
 * test the search has set up at that point. A bad checksum, an unknown line, a failed replay or an
 * oversized file reads as damaged, while a missing file gives the default result.
 */
#include "library/search_state_file.h"

#include <algorithm>
#include <vector>

#include "library/platform/text_file.h"
#include "library/state_folder.h"
#include "library/state_text.h"
#include "library/unicode.h"
#include "library/zip/entry_name.h"

namespace tolvane {
namespace {

// Must be the exact first line; any other reads as damaged.
constexpr std::string_view kFirstLine = "# Tolvane broken mod search 1";
constexpr std::string_view kSuspectWord = "suspect ";
constexpr std::string_view kAnswerWord = "answer ";
constexpr std::string_view kCheckWord = "check ";
// Far beyond any search: a line per suspect, and per test answered a digit
// per suspect.
constexpr std::size_t kMostBytes = 16 * 1024 * 1024;

// Maps each answer to its word in both directions; only these four answers can be written or read
// back.
constexpr struct {
  SearchAnswer answer;
  std::string_view word;
} kAnswerWords[] = {
    {SearchAnswer::kStillThere, "still"},
    {SearchAnswer::kGone, "gone"},
    {SearchAnswer::kCantTell, "skip"},
    {SearchAnswer::kStop, "stop"},
};

std::string_view WordOf(SearchAnswer answer) {
  return std::find_if(std::begin(kAnswerWords), std::end(kAnswerWords),
                      [answer](const auto& a) { return a.answer == answer; })
      ->word;
}

std::optional<SearchAnswer> AnswerOf(std::string_view word) {
  for (const auto& known : kAnswerWords) {
    if (known.word == word) return known.answer;
  }
  return std::nullopt;
}

// For example, {true,false,true} gives "101".
std::string Bits(const std::vector<bool>& on) {
  std::string bits;
  for (const bool bit : on) bits += bit ? '1' : '0';
  return bits;
}

// For example, After("answer gone 10", "answer ") gives "gone 10"; a line without the word gives
// nullopt.
std::optional<std::string_view> After(std::string_view line, std::string_view word) {
  if (line.substr(0, word.size()) != word) return std::nullopt;
  return line.substr(word.size());
}

// "FOLDER<TAB>NAME": a folder Windows can hold, and a name on one line.
std::optional<Suspect> SuspectOf(std::string_view text) {
  // The split is at the first tab, so a folder can never hold one.
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return std::nullopt;
  std::optional<std::wstring> folder = Utf8ToWide(text.substr(0, tab));
  std::optional<std::wstring> name = Utf8ToWide(text.substr(tab + 1));
  // Bytes that are not valid UTF-8, a folder that is not a portable name, or a name with control
  // characters all refuse the line.
  if (!folder || !name || !zip::IsPortableName(*folder) || HoldsControlCharacters(*name)) return std::nullopt;
  return Suspect{std::move(*folder), std::move(*name)};
}

// Feeds the answer of the line "WORD BITS" to the search; false when the
// line is not one, or its test is not the one the search has set up.
bool Replayed(BrokenModSearch& search, std::string_view text) {
  const std::size_t space = text.find(' ');
  // An answer line after the search has stopped running cannot replay.
  if (space == std::string_view::npos || !search.Running()) return false;
  const std::optional<SearchAnswer> answer = AnswerOf(text.substr(0, space));
  // For example, "gone 101" replays only while CurrentTest() is {1,0,1}.
  if (!answer || text.substr(space + 1) != Bits(search.CurrentTest())) return false;
  search.Answer(*answer);
  return true;
}

// The lines before the check line, and that check line's digits matching
// them; nullopt otherwise.
std::optional<std::vector<std::string_view>> CheckedLines(std::string_view bytes) {
  const TextLines text = SplitLines(bytes);
  if (text.cutOff || text.lines.size() < 2 || text.lines.front() != kFirstLine) return std::nullopt;
  // The last line is the check line itself and is kept out of the checksum.
  std::vector<std::string_view> lines(text.lines.begin(), text.lines.end() - 1);
  LineChecksum checksum;
  for (const std::string_view line : lines) checksum.Add(line);
  // A last line without "check " gives nullopt, which is never equal to the digits.
  if (After(text.lines.back(), kCheckWord) != std::string_view(checksum.Hex())) return std::nullopt;
  return lines;
}

std::optional<BrokenModSearch> Parsed(std::string_view bytes) {
  const std::optional<std::vector<std::string_view>> lines = CheckedLines(bytes);
  if (!lines) return std::nullopt;
  std::vector<Suspect> suspects;
  // Suspect lines follow the first line; the first line that is not a suspect line ends them.
  std::size_t at = 1;
  for (; at < lines->size(); ++at) {
    const std::optional<std::string_view> text = After((*lines)[at], kSuspectWord);
    if (!text) break;
    std::optional<Suspect> suspect = SuspectOf(*text);
    if (!suspect) return std::nullopt;
    suspects.push_back(std::move(*suspect));
  }
  std::optional<BrokenModSearch> search = BrokenModSearch::Start(std::move(suspects));
  // A refusal from Start, for whatever suspects it cannot begin with, reads as damaged.
  if (!search) return std::nullopt;
  for (; at < lines->size(); ++at) {
    const std::optional<std::string_view> text = After((*lines)[at], kAnswerWord);
    // Every line after the suspects must be an answer that replays, so a suspect line after an
    // answer fails the read.
    if (!text || !Replayed(*search, *text)) return std::nullopt;
  }
  return search;
}

std::optional<std::wstring> StatePath(const std::wstring& gameFolder) {
  return StateFilePath(gameFolder, kSearchStateFile);
}

}  // namespace

std::string SearchStateText(const BrokenModSearch& search) {
  std::vector<std::string> lines{std::string(kFirstLine)};
  for (const Suspect& suspect : search.Suspects()) {
    lines.push_back(std::string(kSuspectWord) + WideToUtf8(suspect.folder) + "\t" +
                    WideToUtf8(OnOneLine(suspect.name)));
  }
  for (const AnsweredTest& test : search.Answered()) {
    lines.push_back(std::string(kAnswerWord) + std::string(WordOf(test.answer)) + " " + Bits(test.on));
  }
  LineChecksum checksum;
  std::string text;
  for (const std::string& line : lines) {
    checksum.Add(line);
    text += line;
    text += kLineEnd;
  }
  // The checksum covers the same lines, in the same order, that CheckedLines checks.
  return text + std::string(kCheckWord) + checksum.Hex() + std::string(kLineEnd);
}

SearchStateRead ParseSearchState(std::string_view bytes) {
  std::optional<BrokenModSearch> search = Parsed(bytes);
  if (!search) return {SearchStateRead::State::kDamaged, std::nullopt};
  return {SearchStateRead::State::kRead, std::move(search)};
}

SearchStateRead ReadSearchState(const std::wstring& gameFolder) {
  const std::optional<std::wstring> path = StatePath(gameFolder);
  // A missing file gives the default result, which is not the same as damaged.
  if (!path || !PathExists(*path)) return {};
  // Reading one byte past kMostBytes tells a file that is too large from one exactly at the limit.
  const std::string bytes = ReadFileBytes(*path, kMostBytes + 1);
  if (bytes.size() > kMostBytes) return {SearchStateRead::State::kDamaged, std::nullopt};
  return ParseSearchState(bytes);
}

FileChange WriteSearchState(const std::wstring& gameFolder, const BrokenModSearch& search) {
  return WriteStateFile(gameFolder, kSearchStateFile, SearchStateText(search));
}

bool RemoveSearchState(const std::wstring& gameFolder) {
  const std::optional<std::wstring> path = StatePath(gameFolder);
  // True when the file was deleted, or when it is absent after the attempt.
  return path && (DeleteFileAt(*path) || !PathExists(*path));
}

}  // namespace tolvane
