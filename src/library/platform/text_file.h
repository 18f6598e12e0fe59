#pragma once

#include <cstddef>
#include <string>

namespace tolvane {

// The first bytes of a file as they are stored, with nothing folded: at most
// `maxBytes`, and at most as many as the file held when its size was taken.
// Empty when the file cannot be opened (a folder cannot), when its size is 0
// or cannot be taken or exceeds 2^31 - 1 bytes, or when the buffer cannot be
// allocated. The file is closed before the call returns.
std::string ReadFileBytes(const std::wstring& path, std::size_t maxBytes);

}  // namespace tolvane
