#pragma once

// Failure points of the file system, for tests: a file that cannot be
// deleted, as one held open by another program or denied to the user; a
// Recycle Bin that refuses, as one too small for the folder; a whole-file
// replacement that fails at one of its steps, as on a full disk or a file
// the game holds open; the program killed between two changes. Wine deletes
// a file that is held open and the tests run as root, so such failures
// cannot be made for real there. The program sets none.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// The steps of ReplaceFileWhole (file_system.h), in their order.
enum class ReplaceStep { kNone, kCreate, kWrite, kFlush, kReplace };

struct FileSystemFaults {
  // Names of files (a path's last part, in any case) that DeleteFileAt
  // refuses, changing nothing.
  std::vector<std::wstring> undeletableFiles;
  // MoveToRecycleBin changes nothing and answers false.
  bool refuseRecycling = false;
  // The change (a move, a file replaced whole or deleted, a recycling;
  // counted from 1) before which the program stops as if killed: that call
  // throws FileSystemStopped and changes nothing. nullopt: never.
  std::optional<int> stopBeforeChange = std::nullopt;
  // ReplaceFileWhole fails at this step as the system would: the new file
  // not created, written only in part, not flushed, or not put in place.
  ReplaceStep failingReplaceStep = ReplaceStep::kNone;
  // Told the path of every file ReadFileBytes is asked for (tests of who
  // reads what, and when), on whichever thread asks.
  std::function<void(const std::wstring& path)> onFileRead{};
};

// Thrown where a test stopped the program.
struct FileSystemStopped {};

// Puts the faults in force for its lifetime, on either backend. One at a
// time, made before the operations it spans start, whichever thread they
// run on.
class ScopedFileSystemFaults {
 public:
  explicit ScopedFileSystemFaults(FileSystemFaults faults);
  ScopedFileSystemFaults(const ScopedFileSystemFaults&) = delete;
  ScopedFileSystemFaults& operator=(const ScopedFileSystemFaults&) = delete;
  ~ScopedFileSystemFaults();

 private:
  FileSystemFaults faults_;
};

// What DeleteFileAt asks before it deletes; without faults, true.
bool FileSystemMayDelete(const std::wstring& path);
// What MoveToRecycleBin asks first; without faults, true.
bool FileSystemMayRecycle();
// Called before each change that a kill may fall before: moves, whole-file
// replacements, file deletions (through FileSystemMayDelete) and recycling
// (through FileSystemMayRecycle).
void FileSystemChanges();

// What ReadFileBytes calls first.
void NoteFileRead(const std::wstring& path);

// What ReplaceFileWhole asks before each step; without faults, true.
bool FileSystemMayReplaceAt(ReplaceStep step);

}  // namespace tolvane
