/*
 * Resolves paths from the game folder in use: a fixed folder elsewhere, or the default one, looked
 * up on each call or once per operation. It also compares folder paths as Windows would, without
 * asking the disk.
 */
#include "library/game_folder_in_use.h"

#include "library/bounded_path.h"
#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

// The path as compared: folded, one "\" between components, none at the end.
std::wstring ComparablePath(std::wstring_view path) {
  std::wstring comparable;
  // Each run of separators becomes one "\", so "C:/Games//Orlath/" reduces to the folded form of
  // "C:\Games\Orlath".
  for (const wchar_t c : FoldCase(path)) {
    const bool separator = c == L'\\' || c == L'/';
    if (separator && !comparable.empty() && comparable.back() == L'\\') continue;
    comparable += separator ? L'\\' : c;
  }
  // The size check keeps a lone "\" rather than emptying it.
  if (comparable.size() > 1 && comparable.back() == L'\\') comparable.pop_back();
  return comparable;
}

}  // namespace

std::optional<std::wstring> GameFolderInUse::Path(std::initializer_list<std::wstring_view> tail) const {
  const std::optional<std::wstring>& fixed = Fixed();
  // With nothing fixed, each call looks Documents up anew through GamePath.
  if (!fixed) return GamePath(*folders_, tail);
  PathBuffer buffer;
  buffer.Append(*fixed);
  for (const std::wstring_view part : tail) buffer.Append(part);
  return buffer.Path();
}

GameFolderMade GameFolderInUse::Ensure() const {
  if (!elsewhere_) return EnsureGameFolder(*folders_);
  // Existence is checked first, so a missing folder reports its own path rather than a length
  // problem.
  if (!IsFolder(*elsewhere_)) return {std::nullopt, L"Tolvane cannot find the game folder\n\n" + *elsewhere_};
  const std::optional<std::wstring> folder = Folder();
  if (!folder) return {std::nullopt, L"The path of the game folder is too long:\n\n" + *elsewhere_};
  return {folder, {}};
}

bool GameFolderInUse::IsDefault() const {
  if (!elsewhere_) return true;
  const std::optional<std::wstring> standard = GameFolder(*folders_);
  // While the default cannot be resolved, a folder elsewhere is never the default.
  return standard && SameFolderPath(*elsewhere_, *standard);
}

GameFolderInUse GameFolderInUse::LookedUpOnce() const {
  GameFolderInUse once = *this;
  // A folder elsewhere is already fixed; only the default one has its lookup stored.
  if (!elsewhere_) once.defaultLookedUp_ = GameFolder(*folders_);
  return once;
}

bool SameFolderPath(std::wstring_view a, std::wstring_view b) {
  return ComparablePath(a) == ComparablePath(b);
}

}  // namespace tolvane
