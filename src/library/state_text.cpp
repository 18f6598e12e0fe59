/*
 * Holds the line, count, one-line-text and checksum helpers that the state-file readers and
 * writers share; the lines SplitLines returns are views into the given bytes, which must outlive
 * them.
 */
#include "library/state_text.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace tolvane {

TextLines SplitLines(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) bytes.remove_prefix(kUtf8Mark.size());
  TextLines text;
  // Only text ended by LF becomes a line: "a\r\nb" gives the line "a" and leaves "b", which sets
  // cutOff; empty input gives no lines and no cutOff.
  for (std::size_t end; (end = bytes.find('\n')) != std::string_view::npos; bytes.remove_prefix(end + 1)) {
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text.lines.push_back(line);
  }
  text.cutOff = !bytes.empty();
  return text;
}

std::optional<std::size_t> ParseCount(std::string_view text) {
  // Nine digits keep the value at most 999,999,999, which fits even a 32-bit size_t, so the loop
  // below cannot overflow.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  std::size_t count = 0;
  for (const char digit : text) count = count * 10 + static_cast<std::size_t>(digit - '0');
  return count;
}

namespace {

bool IsControl(wchar_t c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::wstring OnOneLine(std::wstring text) {
  std::replace_if(text.begin(), text.end(), IsControl, L' ');
  return text;
}

bool HoldsControlCharacters(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), IsControl);
}

void LineChecksum::Add(std::string_view line) {
  // zlib's crc32 continues from the running value, which starts at 0; adding "\n" after each line
  // makes the sum the same whether the file ends its lines by LF or CR LF.
  crc_ = static_cast<std::uint32_t>(
      crc32(crc_, reinterpret_cast<const Bytef*>(line.data()), static_cast<uInt>(line.size())));
  crc_ = static_cast<std::uint32_t>(crc32(crc_, reinterpret_cast<const Bytef*>("\n"), 1));
}

std::string LineChecksum::Hex() const {
  char digits[9];
  // Nine bytes hold eight digits and the terminator; %08lx pads with zeros, so 0x1a gives
  // "0000001a".
  std::snprintf(digits, sizeof digits, "%08lx", static_cast<unsigned long>(crc_));
  return digits;
}

}  // namespace tolvane
