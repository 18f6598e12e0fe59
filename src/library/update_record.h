#pragma once

// What an update of an installed mod is about to do, noted in GameFolder
// (beside the staging folders) before its first folder move, so that a start
// after a crash can finish it or undo it. Plain UTF-8 text, written as a new
// file that then replaces the old one: a crash while writing leaves the old
// record or none, never half of one. Internal to the install pipeline.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

inline constexpr std::wstring_view kUpdateRecordFile = L"TempMods_update.txt";

struct UpdateRecord {
  std::wstring mod;                 // the mod's folder name
  std::wstring installed;           // where the installed copy lies, and where the new one goes
  std::wstring setAside;            // where the installed copy is set aside
  std::wstring staged;              // where the new copy is staged
  std::uint64_t stagedEntries = 0;  // files and folders of the staged copy, whole
};

// The record in `gameFolder`; false when it could not be written whole (an
// older record then stays as it was).
bool WriteUpdateRecord(const std::wstring& gameFolder, const UpdateRecord& record);
// Removes the record; true when none is left.
bool RemoveUpdateRecord(const std::wstring& gameFolder);

struct RecordFound {
  bool present = false;                // a file stands at the record's name
  std::optional<UpdateRecord> record;  // nullopt for a file that does not read as a record
};
RecordFound ReadUpdateRecord(const std::wstring& gameFolder);

// The files and folders below `folder`, at every depth; 0 when it cannot be
// listed.
std::uint64_t CountEntries(const std::wstring& folder);

}  // namespace tolvane
