// Arbitrary bytes as a Prefs.ini, switched on and off as the mod-support
// check box does: EnableMods in Gameplay set to "1", then to "0". Each write
// must read back, change nothing when repeated, keep the byte-order mark and
// the values of neighbouring keys, and leave every byte outside the value it
// replaces (or the text it inserts) as it was.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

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

// Code units as the bytes they take in a file of that form.
std::string Encoded(Form form, std::u16string_view units) {
  std::string bytes;
  for (char16_t unit : units) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    if (form == Form::kBytes) bytes += low;
    if (form == Form::kUtf16LittleEndian) bytes += {low, high};
    if (form == Form::kUtf16BigEndian) bytes += {high, low};
  }
  return bytes;
}

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

std::size_t CommonSuffix(std::string_view a, std::string_view b) {
  const auto mismatch = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
  return static_cast<std::size_t>(mismatch.first - a.rbegin());
}

// True when `after` is `before` with `old` at one unit boundary replaced by
// `now`, every other byte as it was.
bool ReplacedOnce(Form form, std::string_view before, std::string_view after, std::string_view old,
                  std::string_view now) {
  if (old.size() > before.size() || before.size() - old.size() + now.size() != after.size()) return false;
  const std::size_t prefix = CommonPrefix(before, after);
  const std::size_t suffix = CommonSuffix(before, after);
  const std::size_t rest = before.size() - old.size();  // bytes outside the replaced run
  const std::size_t step = form == Form::kBytes ? 1 : 2;
  for (std::size_t at = rest > suffix ? rest - suffix : 0; at <= std::min(prefix, rest); ++at) {
    if (at % step == 0 && before.substr(at, old.size()) == old && after.substr(at, now.size()) == now) {
      return true;
    }
  }
  return false;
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

  if (old) {
    // The old value may have stood in quotes, which Value takes off.
    const std::string now = Encoded(form, units);
    bool replaced = false;
    for (const std::u16string& raw : {*old, u'"' + *old + u'"', u'\'' + *old + u'\''}) {
      replaced = replaced || ReplacedOnce(form, before, after, Encoded(form, raw), now);
    }
    Require(replaced);
  } else {
    Require(InsertedOnce(before, after));
  }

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
