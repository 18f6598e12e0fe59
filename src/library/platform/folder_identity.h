#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tolvane {

// What tells whether two paths lead to one folder: every path to the same
// folder, through links, junctions or other spellings, gives an equal
// identity, and different folders give different ones. Only for comparing;
// the value means nothing else and is not kept between runs.
class FolderIdentity {
 public:
  explicit FolderIdentity(std::wstring value) : value_(std::move(value)) {}
  bool operator==(const FolderIdentity& other) const { return value_ == other.value_; }
  bool operator!=(const FolderIdentity& other) const { return !(*this == other); }

 private:
  std::wstring value_;
};

// The identity of the folder at the path, following links as opening it
// would; nullopt when no folder stands there (nothing, a file, a link that
// leads nowhere or in a loop) or it cannot be opened.
std::optional<FolderIdentity> IdentifyFolder(const std::wstring& path);

}  // namespace tolvane
