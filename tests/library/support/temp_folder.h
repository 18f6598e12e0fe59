#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::testing {

// Every path below a folder, relative to it, sorted, as UTF-8, a folder's
// ending in "/"; empty when it does not exist.
std::vector<std::string> TreeBelow(const std::filesystem::path& folder);
// Every file below a folder with its bytes, by its path relative to it.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder);
// A file's bytes; throws when it cannot be read.
std::string ReadFileAt(const std::filesystem::path& file);
// Writes a file, making the folders above it; throws when it cannot.
void WriteFileAt(const std::filesystem::path& file, std::string_view bytes);

// A fresh folder under the system's temporary folder, removed with
// everything in it when the test ends. Helpers take paths relative to it,
// with "/" separators, and check names exactly as stored.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& root() const { return root_; }
  // The root, or a path below it, as the library spells paths.
  std::wstring Path(std::string_view relative = {}) const;

  void MakeFolder(std::string_view relative) const;
  void WriteFile(std::string_view relative, std::string_view bytes) const;
  // Takes every write permission away (the read-only attribute on Windows), or gives it back.
  void SetReadOnly(std::string_view relative, bool readOnly) const;
  std::string ReadFile(std::string_view relative) const;
  bool Exists(std::string_view relative) const;
  bool IsFolder(std::string_view relative) const;
  // The names in a folder, sorted, as UTF-8; empty when it does not exist.
  std::vector<std::string> List(std::string_view relative = {}) const;
  // TreeBelow of a folder below the root.
  std::vector<std::string> Tree(std::string_view relative = {}) const;

 private:
  std::filesystem::path Native(std::string_view relative) const;
  std::filesystem::path root_;
};

}  // namespace tolvane::testing
