#include "library/platform/ini_text.h"

#include <cstdint>
#include <vector>

#include "library/unicode.h"

namespace tolvane {
namespace {

// The text is held as code units: the bytes of an 8-bit file, the 16-bit
// units of a UTF-16 file. Every character the format gives meaning to
// ([ ] = spaces CR LF) is one unit in both, so lines are found and changed
// without decoding anything else, and every unit that an edit does not touch
// goes back to the file as it came.
using Units = std::u16string;
using UnitView = std::u16string_view;

// Ctrl-Z, the old end-of-file mark, counts as a space.
bool IsSpace(char16_t unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r') || unit == 0x1A; }
bool IsBreak(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// One line: its text [begin, end) and its line break [end, next), which is
// CR LF, LF or a lone CR, or nothing on a last line without one.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

// A key line found for a key: the line's text without its break, the name
// as it is spelled there, and the value (empty on a line without "=").
struct KeyLine {
  Span text;
  Span name;
  Span value;
  bool hasEquals = false;
};

std::vector<Line> Lines(UnitView units, std::size_t begin) {
  std::vector<Line> lines;
  while (begin < units.size()) {
    Line line{begin, begin, begin};
    while (line.end < units.size() && !IsBreak(units[line.end])) ++line.end;
    line.next = line.end;
    if (line.next < units.size()) {
      const bool crLf =
          units[line.next] == u'\r' && line.next + 1 < units.size() && units[line.next + 1] == u'\n';
      line.next += crLf ? 2 : 1;
    }
    lines.push_back(line);
    begin = line.next;
  }
  return lines;
}

Span Trim(UnitView units, std::size_t begin, std::size_t end) {
  while (begin < end && IsSpace(units[begin])) ++begin;
  while (end > begin && IsSpace(units[end - 1])) --end;
  return {begin, end};
}

// A header is a line that starts with "[" and holds a "]"; the name lies up
// to the last "]", spaces around it not counting, and the rest of the line is
// ignored. A line with "[" and no "]" is an ordinary line.
std::optional<Span> SectionName(UnitView units, Span line) {
  if (line.begin == line.end || units[line.begin] != u'[') return std::nullopt;
  const std::size_t close = units.substr(line.begin, line.end - line.begin).rfind(u']');
  if (close == UnitView::npos) return std::nullopt;
  return Trim(units, line.begin + 1, line.begin + close);
}

// The number at the start of a value, as RtlUnicodeStringToInteger reads it
// with base 0 for GetPrivateProfileIntW: control characters and spaces
// skipped, a sign, a "0b", "0o" or "0x" prefix, then digits of that base,
// wrapping modulo 2^32.
int ParseProfileInt(UnitView text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] <= u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::uint32_t base = 10;
  if (i + 1 < text.size() && text[i] == u'0') {
    const char16_t mark = text[i + 1];
    base = mark == u'b' ? 2 : mark == u'o' ? 8 : mark == u'x' ? 16 : 10;
    if (base != 10) i += 2;
  }
  std::uint32_t total = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    std::uint32_t digit = base;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    if (c >= u'a' && c <= u'z') digit = c - u'a' + 10;
    if (c >= u'A' && c <= u'Z') digit = c - u'A' + 10;
    if (digit >= base) break;
    total = total * base + digit;
  }
  return static_cast<int>(negative ? 0u - total : total);
}

}  // namespace

struct IniText::Lookup {
  // The section's last line that is not blank (its header when it has no
  // other): a missing key goes after it.
  std::optional<Line> sectionEnd;
  std::optional<KeyLine> key;
};

IniText::IniText(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    form_ = byte(0) == 0xFF ? Form::kUtf16LittleEndian : Form::kUtf16BigEndian;
    const std::size_t low = form_ == Form::kUtf16LittleEndian ? 0 : 1;
    units_.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      units_.push_back(static_cast<char16_t>(byte(i + low) | (byte(i + 1 - low) << 8)));
    }
    if (bytes.size() % 2 != 0) oddByte_ = bytes.substr(bytes.size() - 1);
    body_ = 1;
    return;
  }
  units_.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) units_.push_back(byte(i));
  body_ = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

std::string IniText::Bytes() const {
  std::string bytes;
  bytes.reserve(units_.size() * (form_ == Form::kBytes ? 1 : 2) + oddByte_.size());
  for (char16_t unit : units_) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    switch (form_) {
      case Form::kBytes:
        bytes += low;
        break;
      case Form::kUtf16LittleEndian:
        bytes += {low, high};
        break;
      case Form::kUtf16BigEndian:
        bytes += {high, low};
        break;
    }
  }
  return bytes + oddByte_;
}

bool IniText::NameIs(std::size_t begin, std::size_t end, std::wstring_view wanted) const {
  const UnitView name = UnitView(units_).substr(begin, end - begin);
  const std::optional<std::wstring> decoded =
      form_ == Form::kBytes ? Utf8ToWide(std::string(name.begin(), name.end())) : Utf16ToWideReplacing(name);
  return decoded && EqualIgnoringCase(*decoded, wanted);
}

IniText::Lookup IniText::Find(std::wstring_view section, std::wstring_view key) const {
  Lookup found;
  for (const Line& line : Lines(units_, body_)) {
    const Span text = Trim(units_, line.begin, line.end);
    if (text.begin == text.end) continue;
    const std::optional<Span> header = SectionName(units_, text);
    if (found.sectionEnd) {
      if (header) break;
      found.sectionEnd = line;
      const std::size_t equals = UnitView(units_).substr(text.begin, text.end - text.begin).find(u'=');
      const bool hasEquals = equals != UnitView::npos;
      const Span name = Trim(units_, text.begin, hasEquals ? text.begin + equals : text.end);
      if (!NameIs(name.begin, name.end, key)) continue;
      const Span value =
          hasEquals ? Trim(units_, text.begin + equals + 1, text.end) : Span{name.end, name.end};
      found.key = KeyLine{{line.begin, line.end}, name, value, hasEquals};
      break;
    }
    if (header && NameIs(header->begin, header->end, section)) found.sectionEnd = line;
  }
  return found;
}

Units IniText::Encode(std::wstring_view text) const {
  if (form_ != Form::kBytes) return WideToUtf16(text);
  Units units;
  for (char byte : WideToUtf8(text)) units.push_back(static_cast<unsigned char>(byte));
  return units;
}

Units IniText::LineBreak() const {
  const std::size_t at = units_.find_first_of(u"\r\n", body_);
  if (at == Units::npos) return u"\r\n";
  if (units_[at] == u'\r' && at + 1 < units_.size() && units_[at + 1] == u'\n') return u"\r\n";
  return Units(1, units_[at]);
}

std::optional<Units> IniText::Value(std::wstring_view section, std::wstring_view key) const {
  const std::optional<KeyLine> line = Find(section, key).key;
  if (!line || !line->hasEquals) return std::nullopt;
  Units value = units_.substr(line->value.begin, line->value.end - line->value.begin);
  if (value.size() >= 2 && (value[0] == u'"' || value[0] == u'\'') && value.back() == value[0]) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

int IniText::Integer(std::wstring_view section, std::wstring_view key, int defaultValue) const {
  const std::optional<Units> value = Value(section, key);
  if (!value || value->empty()) return defaultValue;
  return ParseProfileInt(*value);
}

// A changed key line is written anew as the name, spelled as it stands, "="
// and the value; a new line keeps the file without a final line break when it
// had none.
void IniText::Set(std::wstring_view section, std::wstring_view key, std::wstring_view value) {
  const Lookup found = Find(section, key);
  const Units lineBreak = LineBreak();
  const Units newValue = Encode(value);
  if (found.key) {
    const KeyLine& line = *found.key;
    const Span v = line.value;
    if (line.hasEquals && UnitView(units_).substr(v.begin, v.end - v.begin) == newValue) return;
    const Units name = units_.substr(line.name.begin, line.name.end - line.name.begin);
    units_.replace(line.text.begin, line.text.end - line.text.begin, name + u"=" + newValue);
    return;
  }
  const Units keyLine = Encode(key) + u"=" + newValue;
  if (found.sectionEnd) {
    const Line& last = *found.sectionEnd;
    if (last.next > last.end) {
      units_.insert(last.next, keyLine + lineBreak);
    } else {
      units_.insert(last.end, lineBreak + keyLine);
    }
    return;
  }
  const bool empty = units_.size() == body_;
  const bool endsWithBreak = !empty && IsBreak(units_.back());
  const Units block = u"[" + Encode(section) + u"]" + lineBreak + keyLine;
  units_ += empty || endsWithBreak ? block + lineBreak : lineBreak + block;
}

}  // namespace tolvane
