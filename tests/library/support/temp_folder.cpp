/*
 * Creates a uniquely named folder under the system's temporary folder and resolves "/"-separated
 * UTF-8 paths against it. The TempFolder members hand their resolved native paths to the free
 * functions, which read, write and list files by native path.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tolvane::testing {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  // A random number, a clock reading and a process-wide counter together make the name.
  // create_directory returns false when the folder already exists, and that throws rather than
  // share a folder.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string name = "tolvane-test-" + std::to_string(random()) + "-" + std::to_string(stamp) + "-" +
                           std::to_string(counter++);
  root_ = fs::temp_directory_path() / name;
  if (!fs::create_directory(root_)) throw std::runtime_error("temporary folder exists: " + name);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Errors are ignored, so a tree that cannot be fully removed throws nothing from the destructor.
  fs::remove_all(root_, ignored);
}

fs::path TempFolder::Native(std::string_view relative) const {
  // Appending an empty path would add a trailing separator, so the root is returned as it is.
  if (relative.empty()) return root_;
  return root_ / fs::u8path(relative.begin(), relative.end());
}

std::wstring TempFolder::Path(std::string_view relative) const {
  // make_preferred turns "/" into the native separator, which is "\" on Windows.
  return Native(relative).make_preferred().wstring();
}

void TempFolder::MakeFolder(std::string_view relative) const { fs::create_directories(Native(relative)); }

void TempFolder::WriteFile(std::string_view relative, std::string_view bytes) const {
  WriteFileAt(Native(relative), bytes);
}

void TempFolder::SetReadOnly(std::string_view relative, bool readOnly) const {
  constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions(Native(relative), kWrite, readOnly ? fs::perm_options::remove : fs::perm_options::add);
}

std::string TempFolder::ReadFile(std::string_view relative) const { return ReadFileAt(Native(relative)); }

bool TempFolder::Exists(std::string_view relative) const {
  std::error_code ignored;
  // symlink_status does not follow links, so a dangling link still exists, and in IsFolder a link
  // to a folder is not a folder.
  return fs::exists(fs::symlink_status(Native(relative), ignored));
}

bool TempFolder::IsFolder(std::string_view relative) const {
  std::error_code ignored;
  return fs::is_directory(fs::symlink_status(Native(relative), ignored));
}

std::vector<std::string> TempFolder::List(std::string_view relative) const {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened, or an error while reading one, ends the loop with the names
  // gathered so far.
  for (fs::directory_iterator it(Native(relative), error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().u8string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> TempFolder::Tree(std::string_view relative) const {
  return TreeBelow(Native(relative));
}

std::vector<std::string> TreeBelow(const fs::path& folder) {
  fs::path base = folder;
  if (!base.has_filename()) base = base.parent_path();  // "a/b/" names a/b
  std::vector<std::string> paths;
  std::error_code error;
  for (fs::recursive_directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
    std::string path = it->path().lexically_relative(base).generic_u8string();
    // The suffix sorts a folder just before its contents: "sub/" comes before "sub/file".
    if (it->is_directory()) path += "/";
    paths.push_back(path);
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& path : TreeBelow(folder)) {
    // Folders, the paths ending in "/", are skipped. Every file is read, so one that cannot be
    // read throws.
    if (path.back() != '/') files[path] = ReadFileAt(folder / fs::u8path(path));
  }
  return files;
}

void WriteFileAt(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check after writing catches both a failed open and a failed write.
  if (!out) throw std::runtime_error("cannot write " + file.u8string());
}

std::string ReadFileAt(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.u8string());
  // Binary mode and a stream iterator take every byte exactly as stored.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tolvane::testing
