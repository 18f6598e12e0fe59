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

// The most of a readme's text that is read: a longer readme reads as if it
// ended there.
inline constexpr std::size_t kReadmeReadLimit = 4 * 1024 * 1024;

// Reads modFolderPath + "\readme.html" afresh on every call (no cache).
// Anything that cannot be read gives empty fields.
ModReadmeInfo ReadModReadme(const std::wstring& modFolderPath);

// The content of the first element named `tag` (lower case, no brackets),
// found by plain substring search without regard to ASCII case; the whole
// text when there is none.
std::wstring ExtractTagContent(const std::wstring& text, const std::wstring& tag);

// The text without every run from "<" to ">"; an unclosed "<" drops the rest.
std::wstring StripTags(const std::wstring& text);

}  // namespace tolvane
