/*
 * Holds the test faults in force, so that extraction's free-space, write and commit queries give
 * their values and spend their budgets; without faults, each gives the system's answer or true.
 */
#include "library/extraction_faults.h"

#include <mutex>

#include "library/platform/file_system.h"

namespace tolvane {
namespace {

ExtractionFaults* g_faults = nullptr;
// Workers meet the budgets too, though only one spends them.
std::mutex g_budgets;

}  // namespace

ScopedExtractionFaults::ScopedExtractionFaults(const ExtractionFaults& faults) : faults_(faults) {
  // Points at the scope's own copy, which the budgets are spent from.
  g_faults = &faults_;
}

ScopedExtractionFaults::~ScopedExtractionFaults() { g_faults = nullptr; }

std::optional<std::uint64_t> FreeSpaceForExtraction(const std::wstring& folder) {
  if (g_faults != nullptr && g_faults->freeSpace) return g_faults->freeSpace;
  return FreeSpaceAt(folder);
}

bool ExtractionMayWrite(std::size_t size) {
  if (g_faults == nullptr || !g_faults->writableBytes) return true;
  const std::lock_guard<std::mutex> lock(g_budgets);
  std::uint64_t& left = *g_faults->writableBytes;
  // A write too large empties the budget: with 100 left, a write of 150 gives false and leaves 0,
  // so later writes fail too.
  if (size > left) {
    left = 0;
    return false;
  }
  left -= size;
  return true;
}

bool ExtractionBudgetsInForce() {
  return g_faults != nullptr && (g_faults->writableBytes || g_faults->committableFiles);
}

bool ExtractionMayCommit() {
  if (g_faults == nullptr || !g_faults->committableFiles) return true;
  const std::lock_guard<std::mutex> lock(g_budgets);
  int& left = *g_faults->committableFiles;
  if (left <= 0) return false;
  --left;
  return true;
}

}  // namespace tolvane
