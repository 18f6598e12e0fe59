#include "library/archive_extraction.h"

#include <optional>
#include <vector>

#include "library/game_folder.h"
#include "library/platform/file_stream.h"
#include "library/unicode.h"
#include "library/zip/central_directory.h"
#include "library/zip/end_records.h"
#include "library/zip/entry_data.h"
#include "library/zip/entry_name.h"
#include "library/zip/entry_placement.h"

namespace tolvane {
namespace {

// Every extracted path stays within the library's path limit, on every
// platform alike, so that later steps can reach what was written.
bool FitsBelow(const std::wstring& destination, const zip::EntryPath& path) {
  std::size_t units = Utf16Length(destination);
  for (const std::wstring& name : path.names) units += 1 + Utf16Length(name);
  return units < PathBuffer::kCapacity;
}

std::optional<zip::EntryPath> TargetPath(const zip::CentralRecord& record, const std::wstring& destination) {
  if (record.IsEncrypted() || !zip::IsSupportedMethod(record.method) || record.IsSymbolicLink())
    return std::nullopt;
  const std::optional<std::wstring> name = zip::DecodeEntryName(record.name, record.HasUtf8Name());
  if (!name) return std::nullopt;
  std::optional<zip::EntryPath> path = zip::SanitizeEntryName(*name);
  if (!path || !FitsBelow(destination, *path)) return std::nullopt;
  path->folder = path->folder || (record.HasFolderAttribute() && record.size == 0);
  return path;
}

void ExtractEntry(const ReadOnlyFile& archive, const zip::CentralRecord& record, std::uint64_t dataOffset,
                  const zip::EntryPath& path, FolderWriter& destination, zip::EntryDecoder& decoder) {
  if (path.folder) {
    destination.MakeFolders(path.names);
    return;
  }
  if (!destination.BeginFile(path.names)) return;
  const bool whole = decoder.Decode(
      archive, record, dataOffset,
      [&](const unsigned char* data, std::size_t size) { return destination.Write(data, size); });
  if (whole) {
    destination.CommitFile();
  } else {
    destination.DiscardFile();
  }
}

}  // namespace

// Two passes over the central directory: the first checks every entry's
// placement (overlaps can only be seen across all entries), the second
// extracts in the archive's order, so that of two entries with one name the
// later one is written last.
void ExtractArchive(const std::wstring& archivePath, const std::wstring& destinationFolder) {
  const ReadOnlyFile archive(archivePath);
  if (!archive.IsOpen()) return;
  const std::optional<zip::DirectoryLocation> directory = zip::LocateCentralDirectory(archive);
  if (!directory) return;
  FolderWriter destination(destinationFolder);
  if (!destination.IsOpen()) return;
  const std::vector<std::uint64_t> dataOffsets = zip::PlaceEntries(archive, *directory);
  zip::CentralDirectoryReader reader(archive, *directory);
  zip::EntryDecoder decoder;
  zip::CentralRecord record;
  for (std::size_t i = 0; i < dataOffsets.size() && reader.Next(record); ++i) {
    if (dataOffsets[i] == zip::kUnplaced) continue;
    if (const std::optional<zip::EntryPath> path = TargetPath(record, destinationFolder)) {
      ExtractEntry(archive, record, dataOffsets[i], *path, destination, decoder);
    }
  }
}

}  // namespace tolvane
