#pragma once

#include <string>
#include <string_view>

namespace tolvane::zip {

// Names of entries without the UTF-8 flag are in code page 437, the code
// page of the MS-DOS tools the format began with.
std::wstring Cp437ToWide(std::string_view bytes);

}  // namespace tolvane::zip
