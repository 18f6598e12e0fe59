/*
 * Joins path parts while counting their UTF-16 units, so that a path reaching the buffer's
 * capacity comes back as nullopt rather than cut short.
 */
#include "library/bounded_path.h"

#include "library/unicode.h"

namespace tolvane {

PathBuffer& PathBuffer::Append(std::wstring_view part) {
  if (cutOff_) return *this;
  const std::size_t units = Utf16Length(part);
  // At most kCapacity - 1 units are kept; once a part would pass that, it and every later part are
  // dropped.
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

std::optional<std::wstring> ChildPath(std::wstring_view root, std::wstring_view name) {
  return BoundedJoin({root, L"\\", name});
}

}  // namespace tolvane
