#pragma once

#include <string>

namespace tolvane {

// How an extraction ended. Only kWhole means that every entry of the
// archive stands in the destination, written in full; anything else leaves
// the destination holding at most part of the archive.
enum class ExtractionOutcome {
  kWhole,
  kNotAnArchive,    // missing, not a regular file, or no ZIP directory found
  kNoDestination,   // the destination folder does not exist
  kNoSpace,         // the declared sizes exceed the free space; nothing written
  kUnsafeEntry,     // a name that leaves the destination or that Windows cannot hold, a link
  kUnreadableEntry, // encrypted, or compressed by a method other than stored and deflate
  kDamagedEntry,    // a wrong CRC or size, a local header unlike its record, shared data, a cut-off directory
  kWriteFailed,     // a folder or file could not be written in full
};

// Unpacks the ZIP archive at `archivePath` into `destinationFolder`, an
// existing folder, keeping each entry's path below it and making the folders
// it needs; a file already there is replaced. Silent and synchronous.
//
// Nothing is written outside the destination, and nothing at all when the
// destination does not exist (it is never created) or when the archive
// declares more bytes than its volume has free. Entries that cannot be
// extracted are left out while the others are written, and the outcome
// names the first such entry's fault; a damaged entry leaves no partial
// file behind. A nested archive is written as a plain file. When several
// entries have one name the last one wins.
ExtractionOutcome ExtractArchive(const std::wstring& archivePath, const std::wstring& destinationFolder);

}  // namespace tolvane
