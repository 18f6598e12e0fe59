#include "library/archive_extraction.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "library/bounded_path.h"
#include "library/extraction_faults.h"
#include "library/platform/file_stream.h"
#include "library/unicode.h"
#include "library/zip/central_directory.h"
#include "library/zip/cp437.h"
#include "library/zip/end_records.h"
#include "library/zip/entry_data.h"
#include "library/zip/entry_name.h"
#include "library/zip/entry_placement.h"

namespace tolvane {
namespace {

// Where an entry goes, or why it is left out. An entry with neither names
// the destination itself ("./"): there is nothing to write.
struct EntryTarget {
  std::optional<zip::EntryPath> path;
  ExtractionOutcome fault = ExtractionOutcome::kWhole;
  bool pathTooLong = false;
};

// Every extracted path stays within the library's path limit, on every
// platform alike, so that later steps can reach what was written.
bool FitsBelow(const std::wstring& destination, const zip::EntryPath& path) {
  std::size_t units = Utf16Length(destination);
  for (const std::wstring& name : path.names) units += 1 + Utf16Length(name);
  return units < PathBuffer::kCapacity;
}

bool NamesDestinationItself(std::wstring_view name) {
  return !name.empty() && name.find_first_not_of(L"./\\") == std::wstring_view::npos &&
         name.find(L"..") == std::wstring_view::npos && (name.back() == L'/' || name.back() == L'\\');
}

EntryTarget TargetOf(const zip::CentralRecord& record, std::uint64_t dataOffset, const std::wstring& destination) {
  if (dataOffset == zip::kUnplaced) return {std::nullopt, ExtractionOutcome::kDamagedEntry};
  if (record.IsEncrypted() || !zip::IsSupportedMethod(record.method))
    return {std::nullopt, ExtractionOutcome::kUnreadableEntry};
  if (record.IsSymbolicLink()) return {std::nullopt, ExtractionOutcome::kUnsafeEntry};
  const std::optional<std::wstring> name = zip::DecodeEntryName(record.name, record.HasUtf8Name());
  if (!name) return {std::nullopt, ExtractionOutcome::kUnsafeEntry};
  std::optional<zip::EntryPath> path = zip::SanitizeEntryName(*name);
  if (!path || !FitsBelow(destination, *path)) {
    if (NamesDestinationItself(*name)) return {};
    return {std::nullopt, ExtractionOutcome::kUnsafeEntry, path.has_value()};
  }
  path->folder = path->folder || (record.HasFolderAttribute() && record.size == 0);
  return {std::move(path)};
}

// A name that is not well-formed UTF-8 is still shown, read as code page 437.
std::wstring ShownName(const zip::CentralRecord& record) {
  return zip::DecodeEntryName(record.name, record.HasUtf8Name()).value_or(zip::Cp437ToWide(record.name));
}

// The first fault met is the one reported, with the entry it is about.
void Note(ExtractionResult& result, ExtractionOutcome fault, const zip::CentralRecord& record,
          bool pathTooLong = false) {
  if (result.outcome != ExtractionOutcome::kWhole || fault == ExtractionOutcome::kWhole) return;
  result.outcome = fault;
  result.entry = ShownName(record);
  result.encrypted = record.IsEncrypted();
  result.method = record.method;
  result.pathTooLong = pathTooLong;
}

ExtractionResult Failed(ExtractionOutcome outcome) {
  ExtractionResult result;
  result.outcome = outcome;
  return result;
}

// The central directory, with where each entry's data lies.
struct Listing {
  zip::DirectoryLocation location;
  std::vector<std::uint64_t> dataOffsets;  // in directory order; kUnplaced for an entry left out
  bool holdsCountedEntries = true;
};

Listing ReadListing(const ReadOnlyFile& archive, const zip::DirectoryLocation& location) {
  return {location, zip::PlaceEntries(archive, location), zip::HoldsCountedEntries(archive, location)};
}

// Calls visit(record, dataOffset, path) for every entry that can be written,
// in the archive's order; the result is the first fault met, among the
// directory, the entries left out and the results of `visit`, or kStopped as
// soon as `visit` answers that.
template <typename Visit>
ExtractionResult VisitEntries(const ReadOnlyFile& archive, const Listing& listing,
                              const std::wstring& destination, Visit visit) {
  ExtractionResult result;
  if (!listing.holdsCountedEntries) result.outcome = ExtractionOutcome::kDamagedEntry;
  zip::CentralDirectoryReader reader(archive, listing.location);
  zip::CentralRecord record;
  const std::vector<std::uint64_t>& dataOffsets = listing.dataOffsets;
  for (std::size_t i = 0; i < dataOffsets.size() && reader.Next(record); ++i) {
    const EntryTarget target = TargetOf(record, dataOffsets[i], destination);
    Note(result, target.fault, record, target.pathTooLong);
    if (!target.path) continue;
    const ExtractionOutcome outcome = visit(record, dataOffsets[i], *target.path);
    if (outcome == ExtractionOutcome::kStopped) return Failed(outcome);
    Note(result, outcome, record);
  }
  return result;
}

// The bytes the archive's files declare, which inflating never exceeds.
std::uint64_t DeclaredBytes(const ReadOnlyFile& archive, const Listing& listing,
                            const std::wstring& destination) {
  std::uint64_t total = 0;
  VisitEntries(archive, listing, destination,
               [&](const zip::CentralRecord& record, std::uint64_t, const zip::EntryPath& path) {
                 if (!path.folder) total += std::min(record.size, UINT64_MAX - total);
                 return ExtractionOutcome::kWhole;
               });
  return total;
}

// nullopt when the bytes fit; a volume whose free space cannot be read is
// written to as far as it goes.
std::optional<ExtractionResult> NoRoomFor(const std::wstring& destination, std::uint64_t bytes) {
  const std::optional<std::uint64_t> free = FreeSpaceForExtraction(destination);
  if (!free || bytes <= *free) return std::nullopt;
  ExtractionResult result;
  result.outcome = ExtractionOutcome::kNoSpace;
  result.requiredBytes = bytes;
  result.freeBytes = *free;
  return result;
}

// What an extraction has written of what it declared, told to its caller.
class WrittenBytes {
 public:
  WrittenBytes(const ExtractionProgress& progress, std::uint64_t total) : progress_(progress), total_(total) {}
  void Add(std::size_t size) { written_ += size; }
  // Whether the caller lets the extraction go on.
  bool Tell() const { return !progress_ || progress_(std::min(written_, total_), total_); }

 private:
  const ExtractionProgress& progress_;
  std::uint64_t total_;
  std::uint64_t written_ = 0;
};

// nullopt when the bytes were written; else kDiskFull when the volume has
// no room left for them (the files' real needs passed the free space that
// their declared sizes fitted), kWriteFailed for any other cause.
std::optional<ExtractionOutcome> WriteFailure(FolderWriter& destination, const std::wstring& folder,
                                              const unsigned char* data, std::size_t size) {
  if (!ExtractionMayWrite(size)) return ExtractionOutcome::kDiskFull;
  if (destination.Write(data, size)) return std::nullopt;
  const std::optional<std::uint64_t> free = FreeSpaceForExtraction(folder);
  return free && *free < size ? ExtractionOutcome::kDiskFull : ExtractionOutcome::kWriteFailed;
}

ExtractionOutcome ExtractEntry(const ReadOnlyFile& archive, const zip::CentralRecord& record,
                               std::uint64_t dataOffset, const zip::EntryPath& path,
                               FolderWriter& destination, const std::wstring& folder,
                               zip::EntryDecoder& decoder, WrittenBytes& written) {
  if (!written.Tell()) return ExtractionOutcome::kStopped;
  if (path.folder) {
    return destination.MakeFolders(path.names) ? ExtractionOutcome::kWhole : ExtractionOutcome::kWriteFailed;
  }
  if (!destination.BeginFile(path.names)) return ExtractionOutcome::kWriteFailed;
  std::optional<ExtractionOutcome> writeFailed;
  const bool whole =
      decoder.Decode(archive, record, dataOffset, [&](const unsigned char* data, std::size_t size) {
        writeFailed = WriteFailure(destination, folder, data, size);
        written.Add(size);
        return !writeFailed;
      });
  if (!whole) {
    destination.DiscardFile();
    return writeFailed.value_or(ExtractionOutcome::kDamagedEntry);
  }
  if (!ExtractionMayCommit()) {
    destination.DiscardFile();
    return ExtractionOutcome::kWriteFailed;
  }
  return destination.CommitFile() ? ExtractionOutcome::kWhole : ExtractionOutcome::kWriteFailed;
}

}  // namespace

// The central directory is read before anything is written: its count and
// every entry's placement are checked (overlaps can only be seen across all
// entries), then the declared sizes are added up against the free space.
// A last pass extracts in the archive's order, so that of two entries with
// one name the later one is written last.
ExtractionResult ExtractArchive(const std::wstring& archivePath, const std::wstring& destinationFolder,
                                const ExtractionProgress& progress) {
  const ReadOnlyFile archive(archivePath);
  if (!archive.IsOpen()) return Failed(ExtractionOutcome::kNotAnArchive);
  const std::optional<zip::DirectoryLocation> directory = zip::LocateCentralDirectory(archive);
  if (!directory) {
    return Failed(zip::EndsEarly(archive) ? ExtractionOutcome::kIncomplete
                                          : ExtractionOutcome::kNotAnArchive);
  }
  FolderWriter destination(destinationFolder);
  if (!destination.IsOpen()) return Failed(ExtractionOutcome::kNoDestination);
  const Listing listing = ReadListing(archive, *directory);
  const std::uint64_t declared = DeclaredBytes(archive, listing, destinationFolder);
  if (std::optional<ExtractionResult> full = NoRoomFor(destinationFolder, declared)) return *full;
  zip::EntryDecoder decoder;
  WrittenBytes written(progress, declared);
  const ExtractionResult result = VisitEntries(
      archive, listing, destinationFolder,
      [&](const zip::CentralRecord& record, std::uint64_t dataOffset, const zip::EntryPath& path) {
        return ExtractEntry(archive, record, dataOffset, path, destination, destinationFolder, decoder,
                            written);
      });
  if (result.outcome != ExtractionOutcome::kStopped && !written.Tell()) return Failed(ExtractionOutcome::kStopped);
  return result;
}

}  // namespace tolvane
