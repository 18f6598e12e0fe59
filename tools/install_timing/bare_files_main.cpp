// bare_files [--alternating] FOLDER FOLDERS FILES_PER_FOLDER BYTES: the
// floor of an install of many small files. Makes FOLDER (which must not
// exist) and in it FOLDERS folders of FILES_PER_FOLDER files of BYTES bytes,
// each created with CREATE_NEW, written once and closed, as a plain program
// would; nothing checked beyond the calls' results. The files are made
// folder by folder, or with --alternating (the folders first) each one in
// the next folder round. Prints one line: bare_ms=...

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "library/platform/win32_handles.h"
#include "tools/install_timing/bench_clock.h"

namespace {

using tolvane::win32::FileHandle;

bool WriteFileOnce(const std::wstring& path, const std::vector<char>& bytes) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size() && tolvane::win32::CloseReporting(file);
}

// The names the benchmark's archive uses: part00, file0000.dat.
std::wstring Numbered(const wchar_t* stem, int number, int digits) {
  std::wstring digitsText = std::to_wstring(number);
  return stem + std::wstring(digits - std::min<int>(digits, digitsText.size()), L'0') + digitsText;
}

bool MakeFiles(const std::wstring& root, int folders, int perFolder, const std::vector<char>& bytes,
               bool alternating) {
  if (!CreateDirectoryW(root.c_str(), nullptr)) return false;
  const auto folderPath = [&root](int folder) { return root + L"\\" + Numbered(L"part", folder, 2); };
  const auto filePath = [&](int folder, int file) {
    return folderPath(folder) + L"\\" + Numbered(L"file", file, 4) + L".dat";
  };
  if (alternating) {
    for (int folder = 0; folder < folders; ++folder) {
      if (!CreateDirectoryW(folderPath(folder).c_str(), nullptr)) return false;
    }
    for (int file = 0; file < perFolder; ++file) {
      for (int folder = 0; folder < folders; ++folder) {
        if (!WriteFileOnce(filePath(folder, file), bytes)) return false;
      }
    }
    return true;
  }
  for (int folder = 0; folder < folders; ++folder) {
    if (!CreateDirectoryW(folderPath(folder).c_str(), nullptr)) return false;
    for (int file = 0; file < perFolder; ++file) {
      if (!WriteFileOnce(filePath(folder, file), bytes)) return false;
    }
  }
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool alternating = argc > 1 && std::wcscmp(argv[1], L"--alternating") == 0;
  if (alternating) {
    --argc;
    ++argv;
  }
  if (argc != 5) {
    std::fputs("usage: bare_files [--alternating] FOLDER FOLDERS FILES_PER_FOLDER BYTES\n", stderr);
    return 1;
  }
  const int folders = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
  const int perFolder = static_cast<int>(std::wcstol(argv[3], nullptr, 10));
  const std::vector<char> bytes(static_cast<std::size_t>(std::wcstol(argv[4], nullptr, 10)), 'x');
  const LARGE_INTEGER start = tolvane::bench::Now();
  if (!MakeFiles(argv[1], folders, perFolder, bytes, alternating)) {
    std::fprintf(stderr, "bare_files: could not write (error %lu)\n", GetLastError());
    return 2;
  }
  std::printf("bare_ms=%.0f\n", tolvane::bench::Milliseconds(start, tolvane::bench::Now()));
  return 0;
}
