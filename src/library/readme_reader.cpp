#include "library/readme_reader.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "library/game_folder.h"
#include "library/html_entities.h"
#include "library/platform/ansi_text.h"
#include "library/platform/text_file.h"
#include "library/unicode.h"

// A tag scanner, not an HTML parser: elements are found by their opening and
// closing tags, matched as whole names; comments and scripts get no special
// treatment. What it shows is what a browser would show of the text: tags
// gone, character references decoded, white space collapsed.
//
// The reader runs whenever a row is measured or painted, on files anyone
// wrote: every step is one pass, or a fixed number of them, over the text.

namespace tolvane {
namespace {

constexpr std::wstring_view kModPrefix = L"Mod:";

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr std::size_t kUtf16MarkSize = 2;

// Text mode delivers kReadmeReadLimit bytes from at most this many: a CR LF
// pair delivers one byte, and the byte after the last CR tells whether it
// begins a pair.
constexpr std::size_t kReadmeBytesRead = 2 * kReadmeReadLimit + 1;

wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// The first index from `from` at which `pattern` stands in `text` with A to Z
// read as a to z. The pattern is lower case and begins with a character that
// is no letter, so that character is found exactly. Every occurrence of it
// costs at most the pattern's length, a few characters: linear in the text.
std::size_t FindIgnoringAsciiCase(std::wstring_view text, std::wstring_view pattern, std::size_t from) {
  const auto matchesLowered = [](wchar_t wanted, wchar_t c) { return LowerAscii(c) == wanted; };
  for (std::size_t at = text.find(pattern.front(), from); at != std::wstring_view::npos;
       at = text.find(pattern.front(), at + 1)) {
    if (text.size() - at < pattern.size()) break;
    if (std::equal(pattern.begin() + 1, pattern.end(), text.begin() + at + 1, matchesLowered)) return at;
  }
  return std::wstring_view::npos;
}

// HTML's white space, which may stand between a tag's name and what follows.
bool IsHtmlSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\f' || c == L'\r'; }

bool EndsTagName(wchar_t c) { return c == L'>' || c == L'/' || IsHtmlSpace(c); }

bool IsTrimmedSpace(wchar_t c) {
  if (static_cast<unsigned long>(c) > 0xFF) return IsSystemSpace(c);
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0;
}

std::wstring_view Trim(std::wstring_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsTrimmedSpace(text[begin])) ++begin;
  std::size_t end = text.size();
  while (end > begin && IsTrimmedSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::wstring StripTagsFrom(std::wstring_view text) {
  std::wstring kept;
  kept.reserve(text.size());
  bool insideTag = false;
  for (const wchar_t c : text) {
    if (c == L'<') {
      insideTag = true;
    } else if (c == L'>') {
      insideTag = false;
    } else if (!insideTag) {
      kept.push_back(c);
    }
  }
  return kept;
}

// Every run of white space (line breaks included) as one space, none at the ends.
std::wstring CollapseWhiteSpace(std::wstring_view text) {
  std::wstring collapsed;
  collapsed.reserve(text.size());
  bool pendingSpace = false;
  for (const wchar_t c : Trim(text)) {
    if (IsTrimmedSpace(c)) {
      pendingSpace = true;
      continue;
    }
    if (pendingSpace) collapsed.push_back(L' ');
    pendingSpace = false;
    collapsed.push_back(c);
  }
  return collapsed;
}

// A piece of markup as the list shows it. Tags go before references are
// decoded, so "&lt;b&gt;" shows as "<b>" and is never taken for a tag.
std::wstring ShownText(std::wstring_view markup) {
  return CollapseWhiteSpace(DecodeCharacterReferences(StripTagsFrom(markup)));
}

// The first opening tag of `tag`: "<tag" as a whole name, followed by ">",
// white space or "/" ("<p" is not "<pre>" or "<param>").
std::size_t FindOpeningTag(std::wstring_view text, std::wstring_view tag) {
  const std::wstring opening = L"<" + std::wstring(tag);
  for (std::size_t at = FindIgnoringAsciiCase(text, opening, 0); at != std::wstring_view::npos;
       at = FindIgnoringAsciiCase(text, opening, at + 1)) {
    const std::size_t next = at + opening.size();
    if (next < text.size() && EndsTagName(text[next])) return at;
  }
  return std::wstring_view::npos;
}

// The first closing tag of `tag` from `from`: "</tag", optional white space, ">".
std::size_t FindClosingTag(std::wstring_view text, std::wstring_view tag, std::size_t from) {
  const std::wstring closing = L"</" + std::wstring(tag);
  for (std::size_t at = FindIgnoringAsciiCase(text, closing, from); at != std::wstring_view::npos;
       at = FindIgnoringAsciiCase(text, closing, at + 1)) {
    std::size_t next = at + closing.size();
    while (next < text.size() && IsHtmlSpace(text[next])) ++next;
    if (next < text.size() && text[next] == L'>') return at;
  }
  return std::wstring_view::npos;
}

// The content of the first element named `tag`: from the first ">" after its
// opening tag (or the end of the tag's name, when none follows) to its first
// closing tag after that, or to the end of `text`. nullopt without one. Cut
// from the text as views, without copies.
std::optional<std::wstring_view> ElementContent(std::wstring_view text, std::wstring_view tag) {
  const std::size_t open = FindOpeningTag(text, tag);
  if (open == std::wstring_view::npos) return std::nullopt;
  const std::size_t tagEnd = text.find(L'>', open);
  const std::size_t start = tagEnd != std::wstring_view::npos ? tagEnd + 1 : open + 1 + tag.size();
  const std::size_t close = FindClosingTag(text, tag, start);
  return text.substr(start, close == std::wstring_view::npos ? std::wstring_view::npos : close - start);
}

// The name comes from the first h1 of the body; a readme without one takes
// its first title, wherever it stands. The prefix test and the emptiness
// test are made on the heading's markup, trimmed, so a heading of tags only
// gives an empty name with a description (callers show the folder name).
ModReadmeInfo ReadmeInfoFromText(std::wstring_view text) {
  const std::wstring_view body = ElementContent(text, L"body").value_or(text);
  std::optional<std::wstring_view> heading = ElementContent(body, L"h1");
  if (!heading) heading = ElementContent(text, L"title");
  if (!heading) return {};
  std::wstring_view name = Trim(*heading);
  // Compared with case: "mod:" or "MOD:" is part of the name.
  if (name.substr(0, kModPrefix.size()) == kModPrefix) name = Trim(name.substr(kModPrefix.size()));
  if (name.empty()) return {};

  ModReadmeInfo info;
  info.name = ShownText(name);
  // The whole body is searched, not what follows the heading.
  if (const std::optional<std::wstring_view> paragraph = ElementContent(body, L"p")) {
    info.description = ShownText(*paragraph);
  }
  return info;
}

enum class ByteOrder { kLittleEndian, kBigEndian };

bool StartsWith(std::string_view bytes, std::string_view mark) {
  return bytes.substr(0, mark.size()) == mark;
}

bool HoldsNonAscii(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) > 0x7F; });
}

// The C run time's text mode ("r"), on bytes or on decoded characters: the
// input ends at the first Ctrl-Z, and each CR LF pair becomes LF while a lone
// CR stays.
template <typename Text>
void FoldAsTextMode(Text& text) {
  using Char = typename Text::value_type;
  const std::size_t end = std::min(text.find(Char{0x1A}), text.size());  // Ctrl-Z
  std::size_t kept = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == Char{'\r'} && i + 1 < end && text[i + 1] == Char{'\n'}) continue;
    text[kept++] = text[i];
  }
  text.resize(kept);
}

template <typename Text>
void EndAtFirstZero(Text& text) {
  text.resize(std::min(text.find(typename Text::value_type{}), text.size()));
}

// The whole 16-bit units of `bytes`; an odd last byte is left out.
std::u16string Utf16Units(std::string_view bytes, ByteOrder order) {
  const std::size_t highByteAt = order == ByteOrder::kBigEndian ? 0 : 1;
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto highByte = static_cast<unsigned char>(bytes[2 * i + highByteAt]);
    const auto lowByte = static_cast<unsigned char>(bytes[2 * i + 1 - highByteAt]);
    units[i] = static_cast<char16_t>(highByte << 8 | lowByte);
  }
  return units;
}

// UTF-16 is decoded from the bytes as stored, since text mode would fold and
// cut inside its characters (U+011A is the bytes 1A 01, or 01 1A); its line
// ends, Ctrl-Z and zero are then taken as characters, to the same effect as
// in a byte encoding. The limit counts the bytes read, the mark among them: a
// readme's size on disk, whatever its line ends. A pair that the limit cuts
// in two is dropped; what the file itself holds wrongly (an unpaired
// surrogate, an odd last byte) shows as U+FFFD.
std::wstring TextFromUtf16(std::string_view bytes, ByteOrder order) {
  const bool cut = bytes.size() > kReadmeReadLimit;
  const std::string_view stored = bytes.substr(kUtf16MarkSize, kReadmeReadLimit - kUtf16MarkSize);
  std::u16string units = Utf16Units(stored, order);
  if (cut) units.resize(Utf16LengthWithoutCutPair(units));
  std::wstring text = Utf16ToWideReplacing(units);
  if (stored.size() % 2 != 0) text.push_back(kReplacementCharacter);
  FoldAsTextMode(text);
  EndAtFirstZero(text);
  return text;
}

// The text as UTF-8 when a mark says so (every byte then decodes, to U+FFFD
// if need be), or when it is well-formed UTF-8 beyond ASCII; else nullopt.
std::optional<std::wstring> TextFromUtf8(std::string_view bytes) {
  if (StartsWith(bytes, kUtf8Mark)) return Utf8ToWideReplacing(bytes.substr(kUtf8Mark.size()));
  if (!HoldsNonAscii(bytes)) return std::nullopt;
  return Utf8ToWide(bytes);
}

// UTF-8 and the ANSI code pages go through text mode as they are: no
// character of theirs holds a CR, LF or Ctrl-Z byte. The encoding is decided
// on the text that is left; the limit counts its bytes, and a character that
// the limit cuts in two counts for nothing in the decision.
std::wstring TextFromBytes(std::string bytes) {
  FoldAsTextMode(bytes);
  EndAtFirstZero(bytes);
  const bool cut = bytes.size() > kReadmeReadLimit;
  bytes.resize(std::min(bytes.size(), kReadmeReadLimit));
  std::string_view whole = bytes;
  if (cut) whole = whole.substr(0, Utf8LengthWithoutCutSequence(whole));
  std::optional<std::wstring> text = TextFromUtf8(whole);
  return text ? *std::move(text) : DecodeAnsi(bytes);
}

// The text of a readme from the first kReadmeBytesRead bytes of its file.
std::wstring ReadmeText(std::string bytes) {
  if (StartsWith(bytes, kUtf16LittleEndianMark)) return TextFromUtf16(bytes, ByteOrder::kLittleEndian);
  if (StartsWith(bytes, kUtf16BigEndianMark)) return TextFromUtf16(bytes, ByteOrder::kBigEndian);
  return TextFromBytes(std::move(bytes));
}

}  // namespace

// A readme is a page or two, a few KB; kReadmeReadLimit, 4 MiB, is a
// thousand times that. A readme is read again on every measure and paint of
// its row and may come from an archive of any size, so the reader takes no
// more of it than the limit: its bytes, their wide text and the pieces cut
// from that stay a small multiple of it, whatever the file's size. The bytes
// go before the text is scanned.
ModReadmeInfo ReadModReadme(const std::wstring& modFolderPath) {
  const std::wstring path = modFolderPath + L"\\" + std::wstring(kReadmeFile);
  const std::wstring text = ReadmeText(ReadFileBytes(path, kReadmeBytesRead));
  return ReadmeInfoFromText(text);
}

std::wstring ExtractTagContent(const std::wstring& text, const std::wstring& tag) {
  return std::wstring(ElementContent(text, tag).value_or(text));
}

std::wstring StripTags(const std::wstring& text) { return StripTagsFrom(text); }

}  // namespace tolvane
