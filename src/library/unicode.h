#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// wchar_t holds UTF-16 on Windows and UTF-32 elsewhere; path limits are
// counted in UTF-16 code units on both.
std::size_t Utf16Length(std::wstring_view text);

// Simple Unicode lower-case mapping, independent of the locale.
char32_t FoldCase(char32_t c);
std::wstring FoldCase(std::wstring_view text);
bool EqualIgnoringCase(std::wstring_view a, std::wstring_view b);

// Orders names as NTFS lists a folder: UTF-16 code units compared as
// numbers after each one is upper-cased (surrogates stand as they are).
// Negative, zero or positive, as a < b, a == b, a > b.
int CompareAsNtfs(std::wstring_view a, std::wstring_view b);

std::string WideToUtf8(std::wstring_view text);
// nullopt for bytes that are not well-formed UTF-8.
std::optional<std::wstring> Utf8ToWide(std::string_view bytes);

}  // namespace tolvane
