// bare_creator MANIFEST DESTINATION: the floor of an extraction. Reads
// MANIFEST, one line per archive entry in the archive's order, "SIZE PATH"
// (PATH relative, "/" separated, a folder's ending in "/"), and makes each
// folder and each file of SIZE bytes below DESTINATION (which must exist) as
// a plain program would: mkdir, then open with O_CREAT | O_EXCL, one write,
// close. Nothing is inflated or checked beyond the calls' results; the
// manifest is read before the clock starts. Prints one line: bare_ms=...

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Item {
  std::size_t size = 0;
  std::string path;
};

std::vector<Item> ReadManifest(const char* manifest) {
  std::vector<Item> items;
  std::ifstream in(manifest);
  Item item;
  while (in >> item.size && std::getline(in >> std::ws, item.path)) items.push_back(item);
  return items;
}

// mkdir -p of `folder`, below the current folder.
bool MakeFolders(const std::string& folder) {
  for (std::size_t slash = folder.find('/'); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    if (mkdir(folder.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool WriteOnce(const std::string& path, const std::vector<char>& bytes, std::size_t size) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (file < 0) return false;
  const bool written = size == 0 || write(file, bytes.data(), size) == static_cast<ssize_t>(size);
  return close(file) == 0 && written;
}

bool Create(const std::vector<Item>& items, const std::vector<char>& bytes) {
  std::string lastFolder;
  for (const Item& item : items) {
    const std::string folder = item.path.substr(0, item.path.rfind('/') + 1);
    if (folder != lastFolder && !MakeFolders(folder)) return false;
    lastFolder = folder;
    if (item.path.back() != '/' && !WriteOnce(item.path, bytes, item.size)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bare_creator MANIFEST DESTINATION\n", stderr);
    return 1;
  }
  const std::vector<Item> items = ReadManifest(argv[1]);
  std::size_t largest = 0;
  for (const Item& item : items) largest = std::max(largest, item.size);
  const std::vector<char> bytes(largest, 'x');
  if (chdir(argv[2]) != 0) return 2;
  const auto start = std::chrono::steady_clock::now();
  if (!Create(items, bytes)) {
    std::perror("bare_creator");
    return 3;
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("bare_ms=%.0f\n", took.count());
  return 0;
}
