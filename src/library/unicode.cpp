#include "library/unicode.h"

#include <algorithm>
#include <cstdint>

#include "library/unicode_case_table.h"

namespace tolvane {
namespace {

constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
bool IsSurrogate(char32_t c) { return IsHighSurrogate(c) || IsLowSurrogate(c); }

// Calls visit(code point) for each code point of a wide or UTF-16 string;
// unpaired surrogates are passed through as they stand.
template <typename Char, typename Visit>
void ForEachCodePoint(std::basic_string_view<Char> text, Visit visit) {
  constexpr bool kUnitsAreUtf16 = sizeof(Char) == 2;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = static_cast<char32_t>(text[i]);
    if (kUnitsAreUtf16 && IsHighSurrogate(c) && i + 1 < text.size() &&
        IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00);
    }
    visit(c);
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

// The length of the sequence that `lead` begins; 0 for a byte that begins none.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsUtf8Trail(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of `sequence`, which is as long as its lead byte announces;
// nullopt unless it is well-formed (no overlong form, no surrogate).
std::optional<char32_t> Utf8CodePoint(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence.front());
  char32_t c = sequence.size() == 1 ? lead : lead & (0x7F >> sequence.size());
  for (const char byte : sequence.substr(1)) {
    const auto trail = static_cast<unsigned char>(byte);
    if (!IsUtf8Trail(trail)) return std::nullopt;
    c = (c << 6) | (trail & 0x3F);
  }
  constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMinimum[sequence.size()] || c > 0x10FFFF || IsSurrogate(c)) return std::nullopt;
  return c;
}

// Decodes `bytes` into `out` as far as they are well-formed UTF-8; returns
// the count of bytes decoded.
std::size_t AppendWellFormedUtf8(std::string_view bytes, std::wstring& out) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(bytes[done]));
    if (length == 0 || length > bytes.size() - done) break;
    const std::optional<char32_t> c = Utf8CodePoint(bytes.substr(done, length));
    if (!c) break;
    AppendCodePoint(out, *c);
    done += length;
  }
  return done;
}

char32_t MapCase(const CaseRange* ranges, std::size_t count, char32_t c) {
  const CaseRange* end = ranges + count;
  const CaseRange* range =
      std::upper_bound(ranges, end, c, [](char32_t value, const CaseRange& r) { return value < r.first; });
  if (range == ranges) return c;
  --range;
  if (c > range->last || (c - range->first) % range->stride != 0) return c;
  return static_cast<char32_t>(static_cast<std::int32_t>(c) + range->delta);
}

}  // namespace

void AppendCodePoint(std::wstring& out, char32_t c) {
  if (kWideIsUtf16 && c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<wchar_t>(c));
  }
}

std::size_t Utf16Length(std::wstring_view text) {
  if (kWideIsUtf16) return text.size();
  std::size_t units = 0;
  // A code point beyond the Basic Multilingual Plane takes a surrogate pair.
  for (wchar_t c : text) units += (static_cast<std::uint32_t>(c) >> 16) != 0 ? 2 : 1;
  return units;
}

// ASCII, most of every name, without the search of the table (which maps
// only A-Z below 0x80).
char32_t FoldCase(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
  return MapCase(kLowerCaseRanges, kLowerCaseRangeCount, c);
}

std::wstring FoldCase(std::wstring_view text) {
  std::wstring folded;
  folded.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) { AppendCodePoint(folded, FoldCase(c)); });
  return folded;
}

bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b) { return FoldCase(a) == FoldCase(b); }

std::u16string NtfsNameKey(std::wstring_view text) {
  std::u16string key;
  key.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) {
    AppendUtf16(key, c >= 0x10000 ? c : MapCase(kUpperCaseRanges, kUpperCaseRangeCount, c));
  });
  return key;
}

int CompareAsNtfs(std::wstring_view a, std::wstring_view b) { return NtfsNameKey(a).compare(NtfsNameKey(b)); }

std::string WideToUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  });
  return out;
}

std::optional<std::wstring> Utf8ToWide(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  if (AppendWellFormedUtf8(bytes, out) != bytes.size()) return std::nullopt;
  return out;
}

std::wstring Utf8ToWideReplacing(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  std::size_t done = AppendWellFormedUtf8(bytes, out);
  while (done < bytes.size()) {
    out.push_back(kReplacementCharacter);  // for the byte at `done`
    done += 1 + AppendWellFormedUtf8(bytes.substr(done + 1), out);
  }
  return out;
}

std::wstring Utf16ToWideReplacing(std::u16string_view units) {
  std::wstring out;
  out.reserve(units.size());
  // Pairs arrive as one code point: a surrogate that arrives alone is unpaired.
  ForEachCodePoint(units, [&](char32_t c) {
    AppendCodePoint(out, IsSurrogate(c) ? static_cast<char32_t>(kReplacementCharacter) : c);
  });
  return out;
}

std::u16string WideToUtf16(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  ForEachCodePoint(text, [&](char32_t c) { AppendUtf16(out, c); });
  return out;
}

// A cut character's lead byte lies within the last three bytes: a sequence
// is at most four long.
std::size_t Utf8LengthWithoutCutSequence(std::string_view bytes) {
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= std::min<std::size_t>(size, 3); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if (IsUtf8Trail(byte)) continue;
    return Utf8SequenceLength(byte) > back ? size - back : size;
  }
  return size;
}

std::size_t Utf16LengthWithoutCutPair(std::u16string_view units) {
  return !units.empty() && IsHighSurrogate(units.back()) ? units.size() - 1 : units.size();
}

}  // namespace tolvane
