#pragma once

#include <string>
#include <string_view>

namespace tolvane {

// `text` with its character references decoded: the named references of
// HTML 4 and &apos; ("&name;", names with case), and numeric ones ("&#233;",
// "&#xE9;" or "&#XE9;"). A reference to 0, to a surrogate or past U+10FFFF
// gives U+FFFD. A reference that is unknown or malformed (no ";", no digits)
// stays as written. One pass: what a reference decodes to is never read again.
std::wstring DecodeCharacterReferences(std::wstring_view text);

}  // namespace tolvane
