#pragma once

#include <cstdint>
#include <vector>

#include "library/platform/file_stream.h"
#include "library/zip/end_records.h"

namespace tolvane::zip {

inline constexpr std::uint64_t kUnplaced = 0;

// The file offset of each entry's data, in central-directory order, or
// kUnplaced for an entry that must not be extracted: its local header is
// missing or names another entry, its data runs into the central directory,
// or its bytes overlap another entry's (the overlapping-entry bombs). Every
// local header is checked before anything is written.
std::vector<std::uint64_t> PlaceEntries(const ReadOnlyFile& file, const DirectoryLocation& location);

}  // namespace tolvane::zip
