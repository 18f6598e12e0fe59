/*
 * Sends each debug line to the debug output and the program log or, while a ScopedDebugLines
 * lives, into its vector; one mutex guards that pointer and the vector.
 */
#include "library/debug_lines.h"

#include <mutex>

#include "library/platform/debug_output.h"
#include "library/program_log.h"

namespace tolvane {
namespace {

std::mutex g_mutex;
std::vector<std::wstring>* g_kept = nullptr;

}  // namespace

void WriteDebugLine(const std::wstring& line) {
  {
    const std::lock_guard<std::mutex> lock(g_mutex);
    if (g_kept != nullptr) {
      g_kept->push_back(line);
      return;
    }
  }
  // The lock is released first, so writing out never holds the mutex.
  WriteDebugOutput(line);
  AppendToProgramLog(line);
}

ScopedDebugLines::ScopedDebugLines() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_kept = &kept_;
}

ScopedDebugLines::~ScopedDebugLines() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_kept = nullptr;
}

std::vector<std::wstring> ScopedDebugLines::Lines() const {
  const std::lock_guard<std::mutex> lock(g_mutex);
  return kept_;
}

}  // namespace tolvane
