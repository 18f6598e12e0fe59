// extract_timing ARCHIVE FOLDER: ExtractArchive alone, of ARCHIVE into
// FOLDER (made here, and which must not exist), as the install calls it.
// Prints one line: extract_ms=...

#include <windows.h>

#include <cstdio>
#include <string>

#include "library/archive_extraction.h"
#include "tools/install_timing/bench_clock.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: extract_timing ARCHIVE FOLDER\n", stderr);
    return 1;
  }
  if (!CreateDirectoryW(argv[2], nullptr)) return 2;
  const LARGE_INTEGER start = tolvane::bench::Now();
  const tolvane::ExtractionResult result = tolvane::ExtractArchive(argv[1], argv[2]);
  const LARGE_INTEGER end = tolvane::bench::Now();
  if (result.outcome != tolvane::ExtractionOutcome::kWhole) {
    std::fprintf(stderr, "extract_timing: the archive did not extract whole (%d)\n",
                 static_cast<int>(result.outcome));
    return 3;
  }
  std::printf("extract_ms=%.0f\n", tolvane::bench::Milliseconds(start, end));
  return 0;
}
