#include "library/readme_reader.h"

#include <algorithm>
#include <string_view>

#include "library/game_folder.h"
#include "library/platform/ansi_text.h"
#include "library/platform/text_file.h"

// A tag scanner, not an HTML parser. Readmes in the wild are written against
// its exact cuts (the closing pattern searched from the start of the text, the
// character before it dropped, only the text after a description's last ">"
// kept), so those stay as they are.
//
// The reader runs whenever a row is measured or painted, on files anyone
// wrote: every step is one pass, or a fixed number of them, over the text.

namespace tolvane {
namespace {

constexpr std::wstring_view kModPrefix = L"Mod:";

wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// The first index at which `pattern` stands in `text` with A to Z read as a
// to z; the same index as a search in a lower-case copy, without the copy.
// The pattern is lower case and begins with a character that is no letter,
// so that character is found exactly. Every occurrence of it costs at most
// the pattern's length, a few characters: linear in the text.
std::size_t FindIgnoringAsciiCase(std::wstring_view text, std::wstring_view pattern) {
  const auto matchesLowered = [](wchar_t wanted, wchar_t c) { return LowerAscii(c) == wanted; };
  for (std::size_t at = text.find(pattern.front()); at != std::wstring_view::npos;
       at = text.find(pattern.front(), at + 1)) {
    if (text.size() - at < pattern.size()) break;
    if (std::equal(pattern.begin() + 1, pattern.end(), text.begin() + at + 1, matchesLowered)) return at;
  }
  return std::wstring_view::npos;
}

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

// ExtractTagContent on views: the parts of a readme are cut without copies.
std::wstring_view ContentOf(std::wstring_view text, std::wstring_view tag) {
  const std::wstring opening = L"<" + std::wstring(tag);
  const std::size_t open = FindIgnoringAsciiCase(text, opening);
  if (open == std::wstring_view::npos) return text;
  const std::size_t tagEnd = text.find(L'>', open);
  const std::size_t start = tagEnd != std::wstring_view::npos ? tagEnd + 1 : open + opening.size();
  // No "<" in the pattern, and the search starts at 0: a closing pattern
  // before the opening tag gives an empty content.
  const std::size_t close = FindIgnoringAsciiCase(text, L"/" + std::wstring(tag) + L">");
  if (close == std::wstring_view::npos) return text.substr(start);
  // The character before the closing pattern, normally its "<", is cut too.
  const std::size_t count = close > start ? close - start - 1 : 0;
  return text.substr(start, count);
}

ModReadmeInfo ReadmeInfoFromText(std::wstring_view text) {
  const std::wstring_view body = ContentOf(text, L"body");
  if (body.empty()) return {};
  std::wstring_view name = Trim(ContentOf(body, L"h1"));
  // Compared with case: "mod:" or "MOD:" is part of the name.
  if (name.substr(0, kModPrefix.size()) == kModPrefix) name = Trim(name.substr(kModPrefix.size()));
  if (name.empty()) return {};

  // Trimming comes before stripping, here and for the description, so white
  // space between a tag and the text stays in the result.
  ModReadmeInfo info;
  info.name = StripTagsFrom(name);
  // The whole body is searched, not what follows the heading.
  std::wstring_view description = ContentOf(body, L"p");
  const std::size_t lastTagEnd = description.rfind(L'>');
  if (lastTagEnd != std::wstring_view::npos) description.remove_prefix(lastTagEnd + 1);
  info.description = StripTagsFrom(Trim(description));
  return info;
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
  const std::wstring text = DecodeAnsi(ReadTextFile(path, kReadmeReadLimit));
  return ReadmeInfoFromText(text);
}

std::wstring ExtractTagContent(const std::wstring& text, const std::wstring& tag) {
  return std::wstring(ContentOf(text, tag));
}

std::wstring StripTags(const std::wstring& text) { return StripTagsFrom(text); }

}  // namespace tolvane
