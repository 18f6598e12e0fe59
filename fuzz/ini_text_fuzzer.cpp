// Arbitrary bytes as a Prefs.ini, switched on and off as the mod-support
// check box does: EnableMods in Gameplay set to "1", then to "0". Each write
// must read back, change nothing when repeated, keep the byte-order mark and
// the values of neighbouring keys, and leave every line but the key's (which
// becomes "name=value" with its line break kept), or every byte outside the
// text it inserts, as it was.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/platform/ini_text.h"

namespace {

using tolvane::IniText;

constexpr std::wstring_view kSection = L"Gameplay";
constexpr std::wstring_view kKey = L"EnableMods";

void Require(bool holds) {
  if (!holds) std::abort();
}

enum class Form { kBytes, kUtf16LittleEndian, kUtf16BigEndian };

Form FormOf(std::string_view file) {
  if (file.substr(0, 2) == "\xFF\xFE") return Form::kUtf16LittleEndian;
  if (file.substr(0, 2) == "\xFE\xFF") return Form::kUtf16BigEndian;
  return Form::kBytes;
}

std::size_t ByteOrderMarkSize(std::string_view file) {
  if (FormOf(file) != Form::kBytes) return 2;
  return file.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

std::size_t CommonSuffix(std::string_view a, std::string_view b) {
  const auto mismatch = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
  return static_cast<std::size_t>(mismatch.first - a.rbegin());
}

// A file's code units (an odd last byte of UTF-16 left out).
std::u16string Units(Form form, std::string_view bytes) {
  std::u16string units;
  if (form == Form::kBytes) {
    for (char byte : bytes) units.push_back(static_cast<unsigned char>(byte));
    return units;
  }
  const std::size_t low = form == Form::kUtf16LittleEndian ? 0 : 1;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i + low]) |
                                          (static_cast<unsigned char>(bytes[i + 1 - low]) << 8)));
  }
  return units;
}

struct Line {
  std::u16string_view text;
  std::u16string_view lineBreak;  // CR LF, LF, CR or none
};

std::vector<Line> Lines(std::u16string_view units) {
  std::vector<Line> lines;
  while (!units.empty()) {
    std::size_t end = units.find_first_of(u"\r\n");
    if (end == std::u16string_view::npos) end = units.size();
    std::size_t next = end;
    if (next < units.size()) next += units.substr(next, 2) == u"\r\n" ? 2 : 1;
    lines.push_back({units.substr(0, end), units.substr(end, next - end)});
    units.remove_prefix(next);
  }
  return lines;
}

// True when `after` is `before` with one line's text replaced by a name that
// line held, "=" and `value`, its line break and every other line as they were.
bool OneLineRewritten(Form form, std::string_view before, std::string_view after, std::u16string_view value) {
  const std::u16string beforeUnits = Units(form, before);
  const std::u16string afterUnits = Units(form, after);
  const std::vector<Line> old = Lines(beforeUnits);
  const std::vector<Line> now = Lines(afterUnits);
  if (old.size() != now.size()) return false;
  int rewritten = 0;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (old[i].lineBreak != now[i].lineBreak) return false;
    if (old[i].text == now[i].text) continue;
    const std::u16string_view text = now[i].text;
    const std::size_t equals = text.find(u'=');
    if (equals == 0 || equals == std::u16string_view::npos || text.substr(equals + 1) != value) return false;
    if (old[i].text.find(text.substr(0, equals)) == std::u16string_view::npos) return false;
    ++rewritten;
  }
  return rewritten <= 1;
}

// True when `after` is `before` with text inserted at one place.
bool InsertedOnce(std::string_view before, std::string_view after) {
  return after.size() > before.size() &&
         CommonPrefix(before, after) + CommonSuffix(before, after) >= before.size();
}

struct Others {
  std::optional<std::u16string> volume;
  std::optional<std::u16string> enableModsElsewhere;
  bool operator==(const Others& other) const {
    return volume == other.volume && enableModsElsewhere == other.enableModsElsewhere;
  }
};

Others OthersOf(const IniText& text) {
  return {text.Value(kSection, L"Volume"), text.Value(L"Graphics", kKey)};
}

// Sets the key in `before` to `value` and checks the result; returns it.
std::string SetAndCheck(const std::string& before, const wchar_t* value, std::u16string_view units,
                        int number) {
  const Form form = FormOf(before);
  const IniText original(before);
  const std::optional<std::u16string> old = original.Value(kSection, kKey);

  IniText edited(before);
  edited.Set(kSection, kKey, value);
  const std::string after = edited.Bytes();

  const IniText reread(after);
  Require(reread.Value(kSection, kKey) == std::u16string(units));
  Require(reread.Integer(kSection, kKey, -1) == number);
  Require(OthersOf(reread) == OthersOf(original));
  Require(after.substr(0, ByteOrderMarkSize(before)) == before.substr(0, ByteOrderMarkSize(before)));

  // A key line without "=" has no value yet: it is rewritten, not added to.
  const bool rewritten = OneLineRewritten(form, before, after, units);
  Require(old ? rewritten : rewritten || InsertedOnce(before, after));

  IniText again(after);
  again.Set(kSection, kKey, value);
  Require(again.Bytes() == after);
  return after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  Require(IniText(file).Bytes() == file);
  const std::string on = SetAndCheck(file, L"1", u"1", 1);
  SetAndCheck(on, L"0", u"0", 0);
  return 0;
}
