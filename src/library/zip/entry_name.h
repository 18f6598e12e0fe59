#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::zip {

// Where an entry goes below the destination.
struct EntryPath {
  std::vector<std::wstring> names;  // never empty; each one a portable name
  bool folder = false;              // the stored name ends in a separator
};

// The stored name as text: UTF-8 when the entry is flagged so (nullopt when
// it is not well-formed), code page 437 otherwise.
std::optional<std::wstring> DecodeEntryName(std::string_view bytes, bool utf8);

// The path a stored name stands for, with "/" and "\" both separating, "."
// dropped and ".." taking back the name before it. nullopt when the entry
// must not be written: a path that starts at a root, drive, server or device,
// one whose ".." climbs out of the destination, or one holding a name that
// is not portable. The rules are the same on every platform, so an archive
// yields the same files everywhere.
std::optional<EntryPath> SanitizeEntryName(std::wstring_view name);

// Whether Windows can hold `name` as one file or folder name with its
// meaning unchanged: not empty, at most 255 UTF-16 units, no control
// characters, none of  < > : " / \ | ? *  (":" would name a stream or a
// drive), no trailing dot or space (Windows drops them), and no device name
// such as CON or NUL.txt.
bool IsPortableName(std::wstring_view name);

}  // namespace tolvane::zip
