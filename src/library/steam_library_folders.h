#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The libraries that Steam's steamapps/libraryfolders.vdf names: the value
// of every "path" key, in the file's order, with Steam's escapes undone
// ("\\" is one backslash, "\"" a quote) and decoded from UTF-8, as written
// (Linux paths in a Linux Steam's file). The file is read line by line, the
// way Steam writes it: a key and its quoted value on one line, spaces and
// tabs between, "//" comments, CR LF or LF. Anything unreadable (a damaged
// line, an unknown escape, bytes that are not UTF-8, an empty path) is
// skipped; the rest of the file is still read.
std::vector<std::wstring> SteamLibraryPaths(std::string_view vdf);

}  // namespace tolvane
