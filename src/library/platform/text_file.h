#pragma once

#include <cstddef>
#include <string>

namespace tolvane {

// The bytes of a file as the C run time's text mode (mode "r") delivers them:
// each CR LF pair becomes LF, a lone CR stays, and a Ctrl-Z byte ends the
// input. At most as many bytes are delivered as the file held when its size
// was taken, and at most `maxBytes`: the text is cut there, as if it ended
// (the count is of bytes delivered, a CR LF pair counting as one, as the run
// time's reads count). Empty when the file cannot be opened (a folder
// cannot), when its size is 0 or cannot be taken or exceeds 2^31 - 1 bytes,
// or when the buffer cannot be allocated. The file is closed before the call
// returns.
std::string ReadTextFile(const std::wstring& path, std::size_t maxBytes);

}  // namespace tolvane
