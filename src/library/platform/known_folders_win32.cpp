/*
 * Asks the Windows shell for the known folders: Documents through SHGetFolderPathW into a MAX_PATH
 * buffer, Downloads and LocalAppData through SHGetKnownFolderPath, whose returned buffer a
 * unique_ptr frees with CoTaskMemFree.
 */
#include "library/platform/known_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

namespace tolvane {
namespace {

struct CoTaskMemDeleter {
  void operator()(wchar_t* p) const { CoTaskMemFree(p); }
};

// Any result but S_OK, or no path given back, yields nullopt.
std::optional<std::wstring> KnownFolderPath(REFKNOWNFOLDERID folder) {
  wchar_t* raw = nullptr;
  const HRESULT result = SHGetKnownFolderPath(folder, 0, nullptr, &raw);
  std::unique_ptr<wchar_t, CoTaskMemDeleter> path(raw);  // freed even when the call failed
  if (result != S_OK || !path) return std::nullopt;
  return std::wstring(path.get());
}

}  // namespace

std::optional<std::wstring> SystemKnownFolders::Documents() const {
  wchar_t path[MAX_PATH] = {};
  // SHGFP_TYPE_CURRENT asks where the folder now is, not its default place; any failing HRESULT
  // gives nullopt.
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return std::nullopt;
  }
  return std::wstring(path);
}

std::optional<std::wstring> SystemKnownFolders::Downloads() const { return KnownFolderPath(FOLDERID_Downloads); }

std::optional<std::wstring> SystemKnownFolders::LocalAppData() const {
  return KnownFolderPath(FOLDERID_LocalAppData);
}

}  // namespace tolvane
