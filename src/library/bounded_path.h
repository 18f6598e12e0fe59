#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// A path in a 260-character buffer (MAX_PATH, terminator included), built by
// bounded appends. An append that would not fit cuts the path off, and a
// cut-off path is never handed out: no operation can act on a path that names
// somewhere else. Lengths count UTF-16 code units on every platform.
class PathBuffer {
 public:
  static constexpr std::size_t kCapacity = 260;

  PathBuffer& Append(std::wstring_view part);
  // The path, or nullopt once an append did not fit.
  std::optional<std::wstring> Path() const;

 private:
  std::wstring text_;
  std::size_t units_ = 0;
  bool cutOff_ = false;
};

// The parts joined in one PathBuffer; nullopt when they do not fit.
std::optional<std::wstring> BoundedJoin(std::initializer_list<std::wstring_view> parts);

// `root` + "\" + `name`, bounded like every other path.
std::optional<std::wstring> ChildPath(std::wstring_view root, std::wstring_view name);

}  // namespace tolvane
