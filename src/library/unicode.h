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

// A name as NTFS compares it: its UTF-16 code units, each upper-cased alone
// (surrogates stand as they are). Two names are one on NTFS when their keys
// are equal, and NTFS lists a folder in the order of the keys.
std::u16string NtfsNameKey(std::wstring_view name);
// Negative, zero or positive, as a sorts before, with or after b in NTFS order.
int CompareAsNtfs(std::wstring_view a, std::wstring_view b);

inline constexpr wchar_t kReplacementCharacter = L'\uFFFD';

// Appends one code point as a wide character (a surrogate pair where wchar_t
// is UTF-16).
void AppendCodePoint(std::wstring& out, char32_t c);

std::string WideToUtf8(std::wstring_view text);
// nullopt for bytes that are not well-formed UTF-8.
std::optional<std::wstring> Utf8ToWide(std::string_view bytes);
// Never fails: each byte that begins no well-formed sequence becomes one
// U+FFFD, and decoding goes on with the next byte.
std::wstring Utf8ToWideReplacing(std::string_view bytes);
// Never fails: an unpaired surrogate becomes U+FFFD.
std::wstring Utf16ToWideReplacing(std::u16string_view units);
// A wide string as UTF-16 code units (surrogate pairs where wchar_t is UTF-32).
std::u16string WideToUtf16(std::wstring_view text);

// The length of a text without the part of a character that a cut left at
// its end: a UTF-8 lead byte with fewer trail bytes than it announces, or a
// UTF-16 high surrogate.
std::size_t Utf8LengthWithoutCutSequence(std::string_view bytes);
std::size_t Utf16LengthWithoutCutPair(std::u16string_view units);

}  // namespace tolvane
