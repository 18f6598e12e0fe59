#pragma once

#include <cstddef>
#include <string>

namespace tolvane {

// What a mod's readme.html tells about it. An empty name means the readme
// gives no information: callers then show the folder name and ignore the
// description.
struct ModReadmeInfo {
  std::wstring name;
  std::wstring description;
};

// The most of a readme that is read, in bytes: of its text as text mode
// delivers it (a CR LF pair counting as one) in a byte encoding, of the file
// in UTF-16. A longer readme reads as if it ended there; a UTF-8 or UTF-16
// character cut in two there is left out.
inline constexpr std::size_t kReadmeReadLimit = 4 * 1024 * 1024;

// Reads modFolderPath + "\readme.html" afresh on every call (no cache).
// Anything that cannot be read gives empty fields.
//
// A mark (UTF-8 EF BB BF, UTF-16 FF FE or FE FF) decides the encoding and is
// no part of the text; without one, well-formed UTF-8 holding a byte above
// 0x7F is UTF-8, anything else is the ANSI code page (DecodeAnsi). In every
// encoding a CR LF pair reads as LF, and the first zero or Ctrl-Z (U+001A in
// UTF-16) ends the text. Bytes that do not decode become U+FFFD (in UTF-16 an
// unpaired surrogate, and an odd last byte); they never fail the read.
//
// The name is the first h1 element of the body (the whole text when there is
// no body element), else the first title element of the text, less a leading
// "Mod:"; the description is the body's first p element, empty without one.
// Both show as a browser would: tags removed, then character references
// decoded, then every run of white space one space, trimmed.
ModReadmeInfo ReadModReadme(const std::wstring& modFolderPath);

// The content of the first element named `tag` (lower case, no brackets):
// its opening tag matched as a whole name ("<tag" then ">", white space or
// "/") without regard to ASCII case, the content from the first ">" after it
// to the first closing tag ("</tag", optional white space, ">") or to the end
// of the text. The whole text when there is no such element.
std::wstring ExtractTagContent(const std::wstring& text, const std::wstring& tag);

// The text without every run from "<" to ">"; an unclosed "<" drops the rest.
std::wstring StripTags(const std::wstring& text);

}  // namespace tolvane
