/*
 * Reads a file's first bytes through the C runtime. It opens the file in binary mode and takes the
 * size by seeking to the end. Then it seeks back and reads at most the smaller of that size and
 * maxBytes.
 */
#include "library/platform/text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>

#include "library/file_system_faults.h"

namespace tolvane {
namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

// Binary mode: the bytes as stored, whatever the default mode.
std::string ReadFileBytes(const std::wstring& path, std::size_t maxBytes) {
  NoteFileRead(path);
  FILE* opened = nullptr;
  if (_wfopen_s(&opened, path.c_str(), L"rb") != 0 || opened == nullptr) return {};
  const std::unique_ptr<FILE, FileCloser> file(opened);
  if (_fseeki64(file.get(), 0, SEEK_END) != 0) return {};
  const std::int64_t size = _ftelli64(file.get());
  if (size <= 0 || size > INT32_MAX) return {};
  // The seek back must come before the read, or fread would start at the end.
  _fseeki64(file.get(), 0, SEEK_SET);
  std::string bytes;
  try {
    bytes.resize(std::min(static_cast<std::size_t>(size), maxBytes));
  } catch (const std::bad_alloc&) {
    return {};
  }
  // fread may return fewer bytes when the file shrank.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  return bytes;
}

}  // namespace tolvane
