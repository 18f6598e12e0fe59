// Arbitrary bytes as an archive, extracted by two workers into a fresh
// destination two levels below a private folder: anything that appears in
// that folder outside the destination, or any link below it, is a failure.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "library/archive_extraction.h"

namespace {

namespace fs = std::filesystem;

struct Sandbox {
  fs::path root;
  fs::path archive;
  fs::path destination;

  Sandbox() {
    root = fs::temp_directory_path() / ("tolvane-archive-fuzz-" + std::to_string(getpid()));
    fs::remove_all(root);
    archive = root / "archive.zip";
    destination = root / "sandbox" / "dest";
  }
  ~Sandbox() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

Sandbox& TheSandbox() {
  static Sandbox sandbox;
  return sandbox;
}

[[noreturn]] void Fail(const fs::path& path, const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, path.c_str());
  std::abort();
}

void CheckNothingEscaped(const Sandbox& sandbox) {
  for (fs::recursive_directory_iterator it(sandbox.root), end; it != end; ++it) {
    const fs::path& path = it->path();
    if (it->is_symlink()) Fail(path, "link created");
    if (path == sandbox.archive || path == sandbox.destination || path == sandbox.destination.parent_path())
      continue;
    const fs::path relative = path.lexically_relative(sandbox.destination);
    if (relative.empty() || *relative.begin() == "..") Fail(path, "written outside the destination");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Sandbox& sandbox = TheSandbox();
  fs::create_directories(sandbox.destination);
  {
    std::ofstream out(sandbox.archive, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  tolvane::ExtractArchive(sandbox.archive.wstring(), sandbox.destination.wstring(), {}, /*workers=*/2);
  CheckNothingEscaped(sandbox);
  fs::remove_all(sandbox.destination);
  return 0;
}
