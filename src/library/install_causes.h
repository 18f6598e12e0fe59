#pragma once

// Why an archive placed no mod, in plain words for the install's failure
// message, which gives one line per such archive: "NAME: cause"; and what
// else a player should learn of an archive, on a line of the same form.
// Internal to the install pipeline.

#include <cstdint>
#include <string>
#include <string_view>

#include "library/archive_extraction.h"

namespace tolvane {

// Why an archive placed no mod, and whether that is the archive's fault
// (not an archive, damaged, unsupported, unsafe, no mod in it) rather than
// the disk's, the game folder's or the installed copy's.
struct ArchiveFailure {
  std::wstring cause;
  bool archiveAtFault = false;
};

// Whether an extraction that ended so failed by a fault of the archive.
bool IsArchiveFault(ExtractionOutcome outcome);

// The last name of a path ("\" or "/" between names).
std::wstring_view PathLeaf(std::wstring_view path);

// An archive as its line names it: its file name, and for one inside a
// pack "NAME (in PACK)".
std::wstring ArchiveLabel(std::wstring_view archivePath);
std::wstring NestedArchiveLabel(std::wstring_view archivePath, std::wstring_view packPath);

std::wstring NotFoundCause();
std::wstring NotAZipCause();
// What went wrong extracting into `stagingFolder`; the result is not whole.
std::wstring ExtractionCause(const ExtractionResult& result, std::wstring_view stagingFolder);
std::wstring NoModFolderCause();
std::wstring NoModInPackCause();
// Each of these names the last two names of its path, "NAME in FOLDER".
std::wstring FileInTheWayCause(std::wstring_view path);
std::wstring NotEmptiedCause(std::wstring_view folder);
std::wstring PathTooLongCause(std::wstring_view folder, std::wstring_view name);
std::wstring UnusableNameCause(std::wstring_view name);
// A staged mod that could not take its place in `root` (Mods or inactivemods).
std::wstring NotMovedCause(std::wstring_view root);
std::wstring NotSetAsideCause(std::wstring_view root);
// An update that could not note its moves in `gameFolder` before making them.
std::wstring NotRecordedCause(std::wstring_view gameFolder);
// Not a failure: a mod placed over a copy that the Recycle Bin refused,
// which stays in inactivemods as `setAside`.
std::wstring CopyKeptCause(std::wstring_view setAside);
// Not a failure: an archive with `folders` mod folders at its top level, of
// which only the first, `installed`, was installed.
std::wstring OtherFoldersNote(std::size_t folders, std::wstring_view installed);
// EnsureGameFolder's words, on one line.
std::wstring GameFolderCause(std::wstring_view problem);

// A number of bytes as Windows shows sizes, "1.2 GB": units of 1024, one
// decimal below 100.
std::wstring HumanSize(std::uint64_t bytes);

}  // namespace tolvane
