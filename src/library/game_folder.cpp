#include "library/game_folder.h"

#include "library/unicode.h"

namespace tolvane {

PathBuffer& PathBuffer::Append(std::wstring_view part) {
  if (cutOff_) return *this;
  const std::size_t units = Utf16Length(part);
  if (units_ + units > kCapacity - 1) {
    cutOff_ = true;
  } else {
    text_.append(part);
    units_ += units;
  }
  return *this;
}

std::optional<std::wstring> PathBuffer::Path() const {
  if (cutOff_) return std::nullopt;
  return text_;
}

std::optional<std::wstring> BoundedJoin(std::initializer_list<std::wstring_view> parts) {
  PathBuffer buffer;
  for (std::wstring_view part : parts) buffer.Append(part);
  return buffer.Path();
}

std::optional<std::wstring> GamePath(const KnownFolders& folders,
                                     std::initializer_list<std::wstring_view> tail) {
  const std::optional<std::wstring> documents = folders.Documents();
  if (!documents || documents->empty()) return std::nullopt;
  PathBuffer buffer;
  buffer.Append(*documents).Append(kGameFolderTail);
  for (std::wstring_view part : tail) buffer.Append(part);
  return buffer.Path();
}

std::optional<std::wstring> ChildPath(std::wstring_view root, std::wstring_view name) {
  return BoundedJoin({root, L"\\", name});
}

}  // namespace tolvane
