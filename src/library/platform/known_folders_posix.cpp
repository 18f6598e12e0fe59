#include "library/platform/known_folders.h"

#include <cstdlib>

#include "library/unicode.h"

namespace tolvane {
namespace {

std::optional<std::wstring> BelowHome(const wchar_t* name) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home != '/') return std::nullopt;
  std::optional<std::wstring> path = Utf8ToWide(home);
  if (!path) return std::nullopt;
  while (path->size() > 1 && path->back() == L'/') path->pop_back();
  return *path + L"/" + name;
}

}  // namespace

std::optional<std::wstring> SystemKnownFolders::Documents() const { return BelowHome(L"Documents"); }

std::optional<std::wstring> SystemKnownFolders::Downloads() const { return BelowHome(L"Downloads"); }

std::optional<std::wstring> SystemKnownFolders::LocalAppData() const { return BelowHome(L".local/share"); }

}  // namespace tolvane
