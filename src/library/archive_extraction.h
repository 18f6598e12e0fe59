#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tolvane {

// How an extraction ended. Only kWhole means that every entry of the
// archive stands in the destination, written in full; anything else leaves
// the destination holding at most part of the archive.
enum class ExtractionOutcome {
  kWhole,
  kNotAnArchive,    // missing, not a regular file, or no ZIP directory found
  kIncomplete,      // cut short: its start or end record is there, its directory is not
  kNoDestination,   // the destination folder does not exist
  kNoSpace,         // the declared sizes exceed the free space; nothing written
  kUnsafeEntry,     // a name that leaves the destination or that Windows cannot hold, a link
  kUnreadableEntry, // encrypted, or compressed by a method other than stored and deflate
  kDamagedEntry,    // a wrong CRC or size, a local header unlike its record, shared data, a miscounted directory
  kDiskFull,        // the volume filled up while a file was written (its real needs passed the free space)
  kWriteFailed,     // a folder or file could not be written in full
  kStopped,         // the caller's progress function asked to stop
};

// How an extraction ended, with what a player must be told about it.
struct ExtractionResult {
  ExtractionOutcome outcome = ExtractionOutcome::kWhole;
  // The entry the outcome is about, named as the archive stores it; empty
  // when it is about no one entry (the archive, the destination, the space,
  // or a miscounted directory).
  std::wstring entry;
  bool encrypted = false;           // kUnreadableEntry: the entry is encrypted,
  std::uint16_t method = 0;         // else compressed by this ZIP method
  bool pathTooLong = false;         // kUnsafeEntry: a safe name whose path would pass the path limit
  std::uint64_t requiredBytes = 0;  // kNoSpace: what the archive's files declare
  std::uint64_t freeBytes = 0;      // kNoSpace: what the destination's volume has free
};

// Told, before each entry is written and once all were, how many of the
// bytes to write are written; false stops the extraction there. The values
// never go back, and the total is told once, at the end. It is called from
// the extraction's workers, one call at a time.
using ExtractionProgress = std::function<bool(std::uint64_t written, std::uint64_t total)>;

// The workers an extraction uses unless told otherwise: one per hardware
// thread, at least 1 and at most 16, or 4 under Wine (more only wait on its
// server, which makes files one at a time).
unsigned DefaultExtractionWorkers();

// Unpacks the ZIP archive at `archivePath` into `destinationFolder`, an
// existing folder, keeping each entry's path below it and making the folders
// it needs; a file already there is replaced. Silent and synchronous.
//
// Nothing is written outside the destination, and nothing at all when the
// destination does not exist (it is never created) or when the archive
// declares more bytes than its volume has free. Entries that cannot be
// extracted are left out while the others are written, and the result
// names the first such entry in the archive's order and its fault; a
// damaged entry leaves no partial file behind. A nested archive is written
// as a plain file. When several entries have one name the last one wins. An
// extraction that `progress` stopped ends between two entries, with
// kStopped.
//
// `workers` (clamped to 1-16) write entries side by side, each with a handle
// on the archive of its own; the result and the files written are the same
// for any number of them, unless the volume fills up on the way.
ExtractionResult ExtractArchive(const std::wstring& archivePath, const std::wstring& destinationFolder,
                                const ExtractionProgress& progress = {},
                                unsigned workers = DefaultExtractionWorkers());

}  // namespace tolvane
