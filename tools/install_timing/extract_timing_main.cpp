// extract_timing ARCHIVE FOLDER [WORKERS]: ExtractArchive alone, of ARCHIVE
// into FOLDER (made here, and which must not exist), as the install calls
// it, or by WORKERS workers. Prints one line: extract_ms=... workers=...

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "library/archive_extraction.h"
#include "tools/install_timing/bench_clock.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) {
    std::fputs("usage: extract_timing ARCHIVE FOLDER [WORKERS]\n", stderr);
    return 1;
  }
  const unsigned workers =
      argc == 4 ? static_cast<unsigned>(std::wcstoul(argv[3], nullptr, 10)) : tolvane::DefaultExtractionWorkers();
  if (!CreateDirectoryW(argv[2], nullptr)) return 2;
  const LARGE_INTEGER start = tolvane::bench::Now();
  const tolvane::ExtractionResult result = tolvane::ExtractArchive(argv[1], argv[2], {}, workers);
  const LARGE_INTEGER end = tolvane::bench::Now();
  if (result.outcome != tolvane::ExtractionOutcome::kWhole) {
    std::fprintf(stderr, "extract_timing: the archive did not extract whole (%d)\n",
                 static_cast<int>(result.outcome));
    return 3;
  }
  std::printf("extract_ms=%.0f workers=%u\n", tolvane::bench::Milliseconds(start, end), workers);
  return 0;
}
