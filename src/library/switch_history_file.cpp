/*
 * Turns a SwitchHistory into the text of history.txt and back. BlockOf makes each step's header
 * and folder lines with a checksum that ReadBlock recomputes from the same lines; HistoryText adds
 * blocks latest first until the byte limit; ParseHistory reads blocks in order, stops at the first
 * unsound one and hands the sound ones to SwitchHistory's constructor. ReadSwitchHistory and
 * WriteSwitchHistory bind these to the file's place in the state folder.
 */
#include "library/switch_history_file.h"

#include <optional>
#include <vector>

#include "library/platform/text_file.h"
#include "library/state_folder.h"
#include "library/state_text.h"
#include "library/unicode.h"
#include "library/zip/entry_name.h"

namespace tolvane {
namespace {

constexpr std::string_view kFirstLine = "# Tolvane undo history 1";
constexpr std::string_view kStepWord = "step ";

struct Block {
  std::string header;
  std::vector<std::string> folders;  // "+NAME" and "-NAME", as the file holds them
};

Block BlockOf(const SwitchStep& step) {
  Block block;
  for (const std::wstring& folder : step.switches.enable) block.folders.push_back("+" + WideToUtf8(folder));
  for (const std::wstring& folder : step.switches.disable) block.folders.push_back("-" + WideToUtf8(folder));
  const std::string when = TimeStampText(step.when), what = WideToUtf8(step.what);
  LineChecksum checksum;
  // The sum takes the time, the words, then the folder lines, the same order ReadBlock adds them
  // in; the two counts are not part of it.
  checksum.Add(when);
  checksum.Add(what);
  for (const std::string& line : block.folders) checksum.Add(line);
  block.header = std::string(kStepWord) + when + " " + std::to_string(step.switches.enable.size()) + " " +
                 std::to_string(step.switches.disable.size()) + " " + checksum.Hex() + " " + what;
  return block;
}

std::size_t SizeOf(const Block& block) {
  // Each line counts with its two-byte CR LF: a 40-byte header and "-Ships" take 42 + 8 = 50
  // bytes.
  std::size_t size = block.header.size() + kLineEnd.size();
  for (const std::string& line : block.folders) size += line.size() + kLineEnd.size();
  return size;
}

void AppendLine(std::string& text, std::string_view line) {
  text += line;
  text += kLineEnd;
}

// The header line's fields after "step ": the words take the rest of the
// line, spaces and all.
struct Header {
  std::string_view when, enabled, disabled, checksum, what;
};

std::optional<Header> SplitHeader(std::string_view line) {
  if (line.substr(0, kStepWord.size()) != kStepWord) return std::nullopt;
  line.remove_prefix(kStepWord.size());
  std::string_view fields[4];
  // "step T 0 2 5d41402a Disable 2 mods" gives when T, enabled 0, disabled 2, the checksum, and
  // the words "Disable 2 mods".
  for (std::string_view& field : fields) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    field = line.substr(0, space);
    line.remove_prefix(space + 1);
  }
  return Header{fields[0], fields[1], fields[2], fields[3], line};
}

// The folder of a line "+NAME" or "-NAME"; nullopt unless it bears `sign` and
// a name Windows can hold as a folder.
std::optional<std::wstring> FolderOf(std::string_view line, char sign) {
  if (line.empty() || line.front() != sign) return std::nullopt;
  std::optional<std::wstring> name = Utf8ToWide(line.substr(1));
  if (!name || !zip::IsPortableName(*name)) return std::nullopt;
  return name;
}

// The step whose block starts at lines[at], moving `at` past it; nullopt
// when the block is not whole and sound.
std::optional<SwitchStep> ReadBlock(const std::vector<std::string_view>& lines, std::size_t& at) {
  const std::optional<Header> header = SplitHeader(lines[at]);
  if (!header) return std::nullopt;
  const std::optional<TimeStamp> when = ParseTimeStamp(header->when);
  const std::optional<std::size_t> enabled = ParseCount(header->enabled),
                                   disabled = ParseCount(header->disabled);
  std::optional<std::wstring> what = Utf8ToWide(header->what);
  // The line count is checked before any folder line is read, so lines[at + 1 + i] stays in range;
  // at is below lines.size() on every call, so the subtraction cannot wrap.
  if (!when || !enabled || !disabled || !what || lines.size() - at - 1 < *enabled + *disabled)
    return std::nullopt;
  SwitchStep step{std::move(*what), *when, {}};
  LineChecksum checksum;
  checksum.Add(header->when);
  checksum.Add(header->what);
  for (std::size_t i = 0; i < *enabled + *disabled; ++i) {
    const std::string_view line = lines[at + 1 + i];
    // The first `enabled` folder lines must start with '+', the rest with '-'.
    const bool enables = i < *enabled;
    std::optional<std::wstring> folder = FolderOf(line, enables ? '+' : '-');
    if (!folder) return std::nullopt;
    (enables ? step.switches.enable : step.switches.disable).push_back(std::move(*folder));
    checksum.Add(line);
  }
  // A checksum mismatch or a block that switches nothing is refused; `at` moves only past a sound
  // block.
  if (checksum.Hex() != header->checksum || step.switches.Empty()) return std::nullopt;
  at += 1 + *enabled + *disabled;
  return step;
}

}  // namespace

std::string HistoryText(const SwitchHistory& history) {
  std::string text;
  AppendLine(text, kFirstLine);
  for (const SwitchStep& step : history.Steps()) {
    const Block block = BlockOf(step);
    // Steps go latest first, so the first one that would cross kMostHistoryBytes ends the text and
    // every older step is left out with it.
    if (text.size() + SizeOf(block) > kMostHistoryBytes) break;
    AppendLine(text, block.header);
    for (const std::string& line : block.folders) AppendLine(text, line);
  }
  return text;
}

HistoryRead ParseHistory(std::string_view bytes) {
  const TextLines text = SplitLines(bytes);
  // A file that is empty or lacks the exact first line reads as a damaged, empty history.
  if (text.lines.empty() || text.lines.front() != kFirstLine) return {{}, true};
  std::vector<SwitchStep> steps;
  std::size_t at = 1;
  // Reading stops after kMostHistorySteps steps; any lines left after them mark the result damaged
  // below.
  while (at < text.lines.size() && steps.size() < kMostHistorySteps) {
    std::optional<SwitchStep> step = ReadBlock(text.lines, at);
    if (!step) return {SwitchHistory(std::move(steps)), true};
    steps.push_back(std::move(*step));
  }
  // Also damaged when the last line had no end, since its bytes were never read as a line.
  return {SwitchHistory(std::move(steps)), text.cutOff || at < text.lines.size()};
}

HistoryRead ReadSwitchHistory(const std::wstring& gameFolder) {
  const std::optional<std::wstring> path = StateFilePath(gameFolder, kHistoryFile);
  // A missing file, or a path too long to build, gives an empty history not marked damaged.
  if (!path || !PathExists(*path)) return {};
  return ParseHistory(ReadFileBytes(*path, kMostHistoryBytes));
}

FileChange WriteSwitchHistory(const std::wstring& gameFolder, const SwitchHistory& history) {
  return WriteStateFile(gameFolder, kHistoryFile, HistoryText(history));
}

}  // namespace tolvane
