#pragma once

// What the program notes for whoever looks into a problem: lines that a
// player's messages leave out or that no message shows. They go to the
// debug output (platform/debug_output.h) and the program's log
// (program_log.h); tests read them instead.

#include <string>
#include <vector>

namespace tolvane {

void WriteDebugLine(const std::wstring& line);

// Keeps every line written while it lives, from any thread, instead of
// writing it out. One at a time.
class ScopedDebugLines {
 public:
  ScopedDebugLines();
  ScopedDebugLines(const ScopedDebugLines&) = delete;
  ScopedDebugLines& operator=(const ScopedDebugLines&) = delete;
  ~ScopedDebugLines();

  std::vector<std::wstring> Lines() const;

 private:
  std::vector<std::wstring> kept_;
};

}  // namespace tolvane
