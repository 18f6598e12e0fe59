#pragma once

// The plain-text pieces that Tolvane's state files share: lines, counts and
// a checksum that tells a damaged part from a sound one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Written after every line, so that Notepad shows the files as they are.
inline constexpr std::string_view kLineEnd = "\r\n";

// A file's lines without their ends (LF or CR LF), a UTF-8 mark at its start
// skipped. A last line that has no end is left out (a cut-off write), and
// `cutOff` says so.
struct TextLines {
  std::vector<std::string_view> lines;
  bool cutOff = false;
};
TextLines SplitLines(std::string_view bytes);

// A count written in decimal digits, at most nine of them; nullopt for
// anything else (a sign, a space, a number out of range).
std::optional<std::size_t> ParseCount(std::string_view text);

// The text with each control character (a line break, a tab) made a space,
// so that it stays one line, or one field of a line.
std::wstring OnOneLine(std::wstring text);
bool HoldsControlCharacters(std::wstring_view text);

// CRC-32 of the texts added, each followed by a line feed, as eight
// lower-case hexadecimal digits.
class LineChecksum {
 public:
  void Add(std::string_view line);
  std::string Hex() const;

 private:
  std::uint32_t crc_ = 0;
};

}  // namespace tolvane
