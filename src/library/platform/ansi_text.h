#pragma once

#include <string>

namespace tolvane {

// Decodes `bytes`, up to the first zero byte, from the ANSI code page of the
// calling thread; on POSIX the character set of the current locale
// (LC_CTYPE) stands in for it. Bytes that do not decode never fail the call:
// they become replacement characters and the rest is decoded.
std::wstring DecodeAnsi(const std::string& bytes);

// True when the system puts `c` in its white-space class: GetStringTypeW's
// C1_SPACE on Windows, iswspace in the current locale on POSIX.
bool IsSystemSpace(wchar_t c);

}  // namespace tolvane
