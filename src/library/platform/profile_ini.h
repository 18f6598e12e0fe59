#pragma once

#include <string>

#include "library/platform/file_system.h"

namespace tolvane {

// INI file access: reading as GetPrivateProfileIntW gives it, writing one
// key in place of WritePrivateProfileStringW. The file: "[section]" header
// lines, then "key=value" lines.
// Section and key names match without regard to case, spaces around them
// and around a value do not count, and the first of duplicate sections or
// keys is the one that counts. The path resolves like every other path of
// the library (without regard to case on POSIX). Names and values are one
// line of text each.

// The integer at the start of the key's value: an optional sign, then digits
// (decimal, or after "0x", "0o", "0b" hexadecimal, octal, binary), wrapping
// as a 32-bit number; 0 for a value that does not start with a number.
// `defaultValue` when the file, the section or the key is missing, or the
// value is empty.
int ReadProfileInteger(const std::wstring& section, const std::wstring& key, int defaultValue,
                       const std::wstring& path);

// Sets the key to `value`, adding the key at the end of its section, the
// section at the end of the file and the file itself when missing (never its
// folder). Every other line stays byte for byte (ini_text.h); the file is
// replaced whole (ReplaceFileWhole), so when it cannot be written it keeps
// its old content and the outcome says why.
FileChange WriteProfileValue(const std::wstring& section, const std::wstring& key, const std::wstring& value,
                             const std::wstring& path);

}  // namespace tolvane
