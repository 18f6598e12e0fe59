#pragma once

// Failure points of archive extraction, for tests: a volume that is nearly
// full, or one that fills up while files are written. The program sets none;
// extraction then asks the system and writes as far as the disk allows.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace tolvane {

struct ExtractionFaults {
  std::optional<std::uint64_t> freeSpace;      // what the destination's volume reports free
  std::optional<std::uint64_t> writableBytes;  // file bytes that can still be written; then the disk is full
  std::optional<int> committableFiles;         // files that can still be completed; then they fail
};

// Puts the faults in force for its lifetime, over every extraction it spans:
// the budgets are used up as files are written, as a disk fills, in the
// archive's order (while a budget is in force, extraction writes with one
// worker). One at a time, made on the thread that calls the extraction.
class ScopedExtractionFaults {
 public:
  explicit ScopedExtractionFaults(const ExtractionFaults& faults);
  ScopedExtractionFaults(const ScopedExtractionFaults&) = delete;
  ScopedExtractionFaults& operator=(const ScopedExtractionFaults&) = delete;
  ~ScopedExtractionFaults();

 private:
  ExtractionFaults faults_;
};

// What extraction asks before it writes; without faults, the system's answer.
std::optional<std::uint64_t> FreeSpaceForExtraction(const std::wstring& folder);
bool ExtractionMayWrite(std::size_t size);
// Whether a budget is in force, which only one worker may spend.
bool ExtractionBudgetsInForce();
bool ExtractionMayCommit();

}  // namespace tolvane
