/*
 * Collects archive paths from three places and passes them from one start of the program to
 * another. Command-line arguments and drop handles become lists of paths; the command line's paths
 * are made absolute against this process's current folder. HandoverBlock packs a Handover into a
 * WM_COPYDATA block whose tag says whether the game folder comes first, and ReadHandoverBlock
 * checks such a block's shape before unpacking it into the same struct.
 */
#include "ui/install/archive_handover.h"

#include <windows.h>

#include <shellapi.h>

#include "ui/win32/handles.h"

namespace tolvane {
namespace {

constexpr ULONG_PTR kHandoverTag = 0x544F4C56;            // "TOLV": archives
constexpr ULONG_PTR kHandoverWithGameFolderTag = 0x544F4C46;  // "TOLF": the game folder, then archives
// Far beyond what a file browser passes; a larger block is not ours.
constexpr DWORD kMaxBlockBytes = 1 << 20;
// The longest path, in characters, that the system's wide path functions accept.
constexpr std::size_t kMaxPath = 32767;

std::wstring FullPath(const std::wstring& path) {
  // Without a buffer, the call returns the size needed, counting the NUL, and zero on failure,
  // which keeps the path as given. The second call returns the length without the NUL, which the
  // resize cuts off.
  const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
  return full;
}

}  // namespace

std::vector<std::wstring> DroppedPaths(HDROP drop) {
  std::vector<std::wstring> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // The size query leaves out the terminating NUL, hence one more; the resize drops that slot
    // again.
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(std::move(path));
  }
  return paths;
}

StartArguments StartArgumentsOf(const wchar_t* commandLine) {
  int count = 0;
  const win32::ArgumentList list(CommandLineToArgvW(commandLine, &count));
  std::vector<std::wstring> arguments;
  // Index 0 is the program's own name. A null list from a failed parse leaves no arguments.
  for (int i = 1; list && i < count; ++i) arguments.emplace_back(list.get()[i]);
  StartArguments start = SplitStartArguments(arguments);
  if (start.gameFolder) start.gameFolder = FullPath(*start.gameFolder);
  for (std::wstring& archive : start.archives) archive = FullPath(archive);
  return start;
}

COPYDATASTRUCT HandoverBlock(const Handover& handover, std::wstring& text) {
  text.clear();
  const auto add = [&text](const std::wstring& path) {
    text += path;
    text.push_back(L'\0');
  };
  if (handover.gameFolder) add(*handover.gameFolder);
  for (const std::wstring& archive : handover.archives) add(archive);
  const ULONG_PTR tag = handover.gameFolder ? kHandoverWithGameFolderTag : kHandoverTag;
  // cbData counts bytes: a game folder "C:\G" with the archive "a.zip" gives 11 characters, 22
  // bytes, under the game-folder tag. lpData points into `text`.
  return {tag, static_cast<DWORD>(text.size() * sizeof(wchar_t)), text.data()};
}

// The sender may be any program of the session: only the shape is trusted,
// and what it names is only ever installed as an archive.
std::optional<Handover> ReadHandoverBlock(const COPYDATASTRUCT& block) {
  const bool withGameFolder = block.dwData == kHandoverWithGameFolderTag;
  if ((block.dwData != kHandoverTag && !withGameFolder) || block.lpData == nullptr) return std::nullopt;
  if (block.cbData == 0 || block.cbData > kMaxBlockBytes || block.cbData % sizeof(wchar_t) != 0) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(block.lpData);
  const std::size_t length = block.cbData / sizeof(wchar_t);
  // A NUL in the last slot keeps each wstring read below inside the block.
  if (text[length - 1] != L'\0') return std::nullopt;
  std::vector<std::wstring> paths;
  for (std::size_t at = 0; at < length;) {
    const std::wstring path(text + at);
    at += path.size() + 1;
    // A leading NUL, or two NULs in a row, makes an empty path and refuses the whole block.
    if (path.empty() || path.size() > kMaxPath) return std::nullopt;
    paths.push_back(path);
  }
  if (!withGameFolder) return Handover{std::nullopt, std::move(paths)};
  // There is at least one path here: the block is non-empty, ends in NUL, and any empty path was
  // refused.
  return Handover{paths.front(), std::vector<std::wstring>(paths.begin() + 1, paths.end())};
}

}  // namespace tolvane
