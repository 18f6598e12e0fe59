/*
 * Sends the line to standard error as UTF-8, with a newline appended, in one fwrite.
 */
#include "library/platform/debug_output.h"

#include <cstdio>

#include "library/unicode.h"

namespace tolvane {

void WriteDebugOutput(const std::wstring& line) {
  const std::string bytes = WideToUtf8(line) + "\n";
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

}  // namespace tolvane
