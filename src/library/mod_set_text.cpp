/*
 * Turns a set's text into a ParsedModSet and back. The bytes are decoded by their leading mark
 * into lines, and each line is flagged when its encoding was broken. ParseLines checks the header,
 * then keeps each trimmed plain folder name once, passing over comments and blank lines.
 * WriteModSetText goes the other way and leaves out any name that ParseLines would not read back
 * as the same name. The remaining functions build the player's messages: the list of ignored
 * lines, each shortened and cleaned by ShownLine, and the refusal.
 */
#include "library/mod_set_text.h"

#include <unordered_set>

#include "library/file_name_rules.h"
#include "library/unicode.h"
#include "library/work_outcome.h"

namespace tolvane {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr wchar_t kMark = L'\uFEFF';
// What an ignored line shows of itself: enough to find it in the file.
constexpr std::size_t kMostShownOfALine = 40;

// One line of the text, without its line end.
struct TextLine {
  std::wstring text;
  // False when the line's encoding was broken; its text then holds replacement characters, and
  // ParseLines ignores the line even if it looks like a name.
  bool wellFormed = true;
};

// A line of `text` from `start` to `end` (an LF, or the end), without a CR
// at its end.
template <class Char>
std::basic_string_view<Char> LineAt(std::basic_string_view<Char> text, std::size_t start, std::size_t end) {
  std::basic_string_view<Char> line = text.substr(start, end - start);
  // Only one CR is dropped, so "Ships\r\n" and "Ships\n" both give "Ships".
  if (!line.empty() && line.back() == Char('\r')) line.remove_suffix(1);
  return line;
}

template <class Char>
std::vector<std::basic_string_view<Char>> SplitLines(std::basic_string_view<Char> text) {
  std::vector<std::basic_string_view<Char>> lines;
  std::size_t start = 0;
  // Each LF ends a line, and the text after the last LF is always one more line: "a\nb\n" gives
  // "a", "b" and "", and empty text gives one empty line.
  for (std::size_t end; (end = text.find(Char('\n'), start)) != text.npos; start = end + 1) {
    lines.push_back(LineAt(text, start, end));
  }
  // Because of this line, the result is never empty, which lets ParseLines read lines[0] without a
  // check.
  lines.push_back(LineAt(text, start, text.npos));
  return lines;
}

std::wstring_view WithoutMark(std::wstring_view text) {
  return !text.empty() && text.front() == kMark ? text.substr(1) : text;
}

std::vector<TextLine> Utf8Lines(std::string_view bytes) {
  std::vector<TextLine> lines;
  for (std::string_view line : SplitLines(bytes)) {
    const std::optional<std::wstring> text = Utf8ToWide(line);
    // A line that is not valid UTF-8 is still kept, decoded with replacements and marked as not
    // well-formed, so the numbers of the lines after it stay right.
    lines.push_back(text ? TextLine{*text, true} : TextLine{Utf8ToWideReplacing(line), false});
  }
  return lines;
}

bool HasUnpairedSurrogate(std::u16string_view units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
    const bool lowFollows = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
    // A low unit with no high unit before it, or a high unit with no low unit after it, is
    // unpaired: D83D DE00 passes, D83D 0041 does not.
    if (low || (high && !lowFollows)) return true;
    // The low half of a pair is stepped over, so it is not tested again as a lone low unit.
    if (high) ++i;
  }
  return false;
}

// An odd last byte belongs to no unit and is dropped.
std::u16string Utf16Units(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  // The i + 1 bound keeps an odd last byte out: 5 bytes give 2 units.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  return units;
}

std::vector<TextLine> Utf16Lines(std::string_view bytes, bool bigEndian) {
  const std::u16string units = Utf16Units(bytes, bigEndian);
  std::vector<TextLine> lines;
  for (std::u16string_view line : SplitLines(std::u16string_view(units))) {
    lines.push_back({Utf16ToWideReplacing(line), !HasUnpairedSurrogate(line)});
  }
  return lines;
}

std::vector<TextLine> WideLines(std::wstring_view text) {
  std::vector<TextLine> lines;
  // Wide text needs no decoding, so every line is well-formed; the mark is cut before splitting so
  // that the first line can match the header.
  for (std::wstring_view line : SplitLines(WithoutMark(text))) lines.push_back({std::wstring(line), true});
  return lines;
}

// The mark decides the encoding; without one the text is UTF-8.
std::vector<TextLine> DecodedLines(std::string_view bytes) {
  for (std::string_view mark : {kUtf16LittleEndianMark, kUtf16BigEndianMark}) {
    // The mark's two bytes are cut before the units are made, and the big-endian mark picks the
    // byte order.
    if (bytes.substr(0, 2) == mark) return Utf16Lines(bytes.substr(2), mark == kUtf16BigEndianMark);
  }
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) bytes.remove_prefix(kUtf8Mark.size());
  return Utf8Lines(bytes);
}

// "#mod" is no comment and so is read as a name.
bool IsComment(std::wstring_view line) { return line == L"#" || line.substr(0, 2) == L"# "; }

std::wstring_view TrimmedOfSpaces(std::wstring_view line) {
  const std::size_t first = line.find_first_not_of(L' ');
  // A line of spaces only gives an empty name, which ParseLines passes over; only spaces are
  // trimmed, so "  Ships " gives "Ships" but tabs stay.
  if (first == std::wstring_view::npos) return {};
  return line.substr(first, line.find_last_not_of(L' ') - first + 1);
}

ParsedModSet ParseLines(const std::vector<TextLine>& lines) {
  // The header must match exactly and have decoded cleanly.
  if (!lines[0].wellFormed || lines[0].text != kModSetHeader) {
    return {L"its first line is not \"" + std::wstring(kModSetHeader) + L"\"", {}, {}};
  }
  ParsedModSet set;
  std::unordered_set<std::wstring> seen;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Comments are tested before trimming, so " # note" is not a comment; it is trimmed to the
    // name "# note".
    if (IsComment(lines[i].text)) continue;
    const std::wstring name(TrimmedOfSpaces(lines[i].text));
    if (name.empty()) continue;
    if (!lines[i].wellFormed || !IsPlainFolderName(name)) {
      set.ignored.push_back({i + 1, name});
    } else if (seen.insert(FoldCase(name)).second) {
      set.mods.push_back(name);
    }
  }
  return set;
}

ParsedModSet TooLarge() { return {L"it is larger than 1 MiB", {}, {}}; }

// Whether the name is read back as itself: the reader trims spaces and
// takes "#" and "# ..." for comments.
bool ReadsBackAsItself(const std::wstring& name) {
  // A leading space would be trimmed on reading, and a comment would be skipped, so neither would
  // come back as the name written.
  return IsPlainFolderName(name) && name.front() != L' ' && !IsComment(name);
}

// "line 4 "a\b"", with what a message box cannot show replaced, and no
// half of a character where the text is cut.
std::wstring ShownLine(const IgnoredLine& line) {
  std::wstring text = line.text.substr(0, kMostShownOfALine);
  // Cutting at kMostShownOfALine units can leave the high half of a pair at the end; that half is
  // dropped.
  if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.pop_back();
  for (wchar_t& c : text) {
    // Control characters, tab among them, show as the replacement character.
    if (c < L' ') c = kReplacementCharacter;
  }
  if (line.text.size() > kMostShownOfALine) text += L"...";
  return L"line " + std::to_wstring(line.number) + L" \"" + text + L"\"";
}

}  // namespace

ParsedModSet ParseModSetBytes(std::string_view bytes) {
  // The size is checked before any decoding.
  if (bytes.size() > kMostModSetBytes) return TooLarge();
  return ParseLines(DecodedLines(bytes));
}

ParsedModSet ParseModSetText(std::wstring_view text) {
  // Counting the text in UTF-8 bytes holds the clipboard's text to the same limit as a file.
  if (WideToUtf8(text).size() > kMostModSetBytes) return TooLarge();
  return ParseLines(WideLines(text));
}

// Only the first line is looked at: the clipboard may hold anything, of any
// size, whenever the menu opens.
bool BeginsWithModSetHeader(std::wstring_view text) {
  text = WithoutMark(text);
  // Only the text up to the first LF is compared, with a CR before that LF dropped.
  return LineAt(text, 0, text.find(L'\n')) == kModSetHeader;
}

ModSetWriting WriteModSetText(const std::vector<std::wstring>& mods) {
  ModSetWriting writing{std::wstring(kModSetHeader) + L"\r\n", {}};
  std::unordered_set<std::wstring> written;
  for (const std::wstring& name : mods) {
    // A name that cannot read back is listed in leftOut every time it comes; only names that are
    // written are merged by case.
    if (!ReadsBackAsItself(name)) {
      writing.leftOut.push_back(name);
    } else if (written.insert(FoldCase(name)).second) {
      writing.text += name + L"\r\n";
    }
  }
  return writing;
}

std::wstring IgnoredLinesLine(const std::vector<IgnoredLine>& ignored) {
  if (ignored.empty()) return {};
  std::vector<std::wstring> shown;
  for (const IgnoredLine& line : ignored) shown.push_back(ShownLine(line));
  const std::wstring lead =
      ignored.size() == 1
          ? L"1 line of this set is not a folder name and is ignored:"
          : std::to_wstring(ignored.size()) + L" lines of this set are not folder names and are ignored:";
  return NamedList(lead, shown);
}

std::wstring RefusalMessage(const std::wstring& reason, const std::wstring& path) {
  // An empty path stands for the clipboard.
  if (path.empty()) return L"The clipboard's text cannot be read as a mod set: " + reason + L".";
  return L"The file cannot be read as a mod set: " + reason + L".\n\n" + path;
}

}  // namespace tolvane
