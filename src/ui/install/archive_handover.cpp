#include "ui/install/archive_handover.h"

#include <windows.h>

#include <shellapi.h>

#include "ui/win32/handles.h"

namespace tolvane {
namespace {

constexpr ULONG_PTR kHandoverTag = 0x544F4C56;  // "TOLV"
// Far beyond what a file browser passes; a larger block is not ours.
constexpr DWORD kMaxBlockBytes = 1 << 20;
constexpr std::size_t kMaxPath = 32767;

std::wstring FullPath(const std::wstring& path) {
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
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(std::move(path));
  }
  return paths;
}

std::vector<std::wstring> ArchivesFromCommandLine(const wchar_t* commandLine) {
  int count = 0;
  const win32::ArgumentList arguments(CommandLineToArgvW(commandLine, &count));
  std::vector<std::wstring> archives;
  if (!arguments) return archives;
  for (int i = 1; i < count; ++i) archives.push_back(FullPath(arguments.get()[i]));
  return archives;
}

COPYDATASTRUCT HandoverBlock(const std::vector<std::wstring>& archives, std::wstring& text) {
  text.clear();
  for (const std::wstring& archive : archives) {
    text += archive;
    text.push_back(L'\0');
  }
  return {kHandoverTag, static_cast<DWORD>(text.size() * sizeof(wchar_t)), text.data()};
}

// The sender may be any program of the session: only the shape is trusted,
// and what it names is only ever installed as an archive.
std::optional<std::vector<std::wstring>> ReadHandoverBlock(const COPYDATASTRUCT& block) {
  if (block.dwData != kHandoverTag || block.lpData == nullptr) return std::nullopt;
  if (block.cbData == 0 || block.cbData > kMaxBlockBytes || block.cbData % sizeof(wchar_t) != 0) return std::nullopt;
  const auto* text = static_cast<const wchar_t*>(block.lpData);
  const std::size_t length = block.cbData / sizeof(wchar_t);
  if (text[length - 1] != L'\0') return std::nullopt;
  std::vector<std::wstring> archives;
  for (std::size_t at = 0; at < length;) {
    const std::wstring path(text + at);
    at += path.size() + 1;
    if (path.empty() || path.size() > kMaxPath) return std::nullopt;
    archives.push_back(path);
  }
  return archives;
}

}  // namespace tolvane
