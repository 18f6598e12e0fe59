#pragma once

#include <string>

namespace tolvane {

// Unpacks the ZIP archive at `archivePath` into `destinationFolder`, an
// existing folder, keeping each entry's path below it and making the folders
// it needs; a file already there is replaced. Silent and synchronous, with
// no result: callers judge by what the destination holds afterwards.
//
// Nothing is written outside the destination, and nothing at all when the
// destination does not exist (it is never created). Entries that are not
// extracted, while the others are: names that would leave the destination
// or that Windows cannot hold, symbolic links, encrypted entries, methods
// other than stored and deflate, and damaged entries (a wrong CRC or size,
// a local header unlike the central record, data shared with another
// entry), which leave no partial file behind. A nested archive is written
// as a plain file. When several entries have one name the last one wins.
void ExtractArchive(const std::wstring& archivePath, const std::wstring& destinationFolder);

}  // namespace tolvane
