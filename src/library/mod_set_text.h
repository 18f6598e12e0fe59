#pragma once

// A mod set as plain text, which a player can read, mail and keep:
//
//   # Orlath mod set
//   # Co-op night, with the harbour maps
//   Harbor Lights
//   Ships
//
// The first line is exactly the header. A line that is "#" alone or begins
// with "# " is a comment; blank lines are ignored; every other line, trimmed
// of spaces at both ends, is the folder name of one mod that is active in
// the set ("#mod" is a name). Files are UTF-8, with or without a mark, or
// UTF-16 with its mark; lines end in CR LF (written) or LF. Nothing here
// touches a file.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

inline constexpr std::wstring_view kModSetHeader = L"# Orlath mod set";
// A set of 5,000 long names is far less; a larger file is no set.
inline constexpr std::size_t kMostModSetBytes = 1024 * 1024;

// A line that names no folder a mod could have (IsPlainFolderName,
// file_name_rules.h), or is not well-formed text: passed over, and never
// used in a path.
struct IgnoredLine {
  std::size_t number = 0;  // counted from 1, the header being line 1
  std::wstring text;       // trimmed; what was not well-formed shows as U+FFFD
};

struct ParsedModSet {
  // Why the text is no set, as the end of a sentence ("its first line is
  // not ..."); nothing else is filled then.
  std::optional<std::wstring> refusal;
  // The folder names of the set's mods, in the text's order; a name that
  // comes again in any case counts once, as first written.
  std::vector<std::wstring> mods;
  std::vector<IgnoredLine> ignored;
};

// A set file's bytes: refused when there are more than kMostModSetBytes or
// the first line is not the header.
ParsedModSet ParseModSetBytes(std::string_view bytes);
// A set as text (the clipboard's): the same rules, counted in UTF-8 bytes.
ParsedModSet ParseModSetText(std::wstring_view text);

// Whether the text's first line is the header (a leading mark aside): what
// makes "Apply a set from the clipboard" available.
bool BeginsWithModSetHeader(std::wstring_view text);

// A set's text, header first, a line for each mod, every line ended by
// CR LF; written to a file as UTF-8 without a mark. A name that would not
// read back as itself (not a plain folder name, one that begins with a
// space, or a comment: "#" or "# ...") is left out and named in `leftOut`;
// a name that comes again in any case is written once.
struct ModSetWriting {
  std::wstring text;
  std::vector<std::wstring> leftOut;
};
ModSetWriting WriteModSetText(const std::vector<std::wstring>& mods);

// `1 line of this set is not a folder name and is ignored: line 4 "a\b"`,
// naming at most ten lines, then "and N more"; empty when none is.
std::wstring IgnoredLinesLine(const std::vector<IgnoredLine>& ignored);

// The message for a text refused as a set, from its `refusal`: "The file
// cannot be read as a mod set: REASON." and the file's path below it; with
// no path, "The clipboard's text cannot be read as a mod set: REASON."
std::wstring RefusalMessage(const std::wstring& reason, const std::wstring& path);

}  // namespace tolvane
