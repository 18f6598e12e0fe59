/*
 * Answers each known folder as a fixed name below the home folder, which posix::HomeFolder is
 * asked for afresh on every call.
 */
#include "library/platform/known_folders.h"

#include "library/platform/posix_paths.h"

namespace tolvane {
namespace {

// Appends after a "/" without checking that the folder exists; nullopt when there is no home.
std::optional<std::wstring> BelowHome(const wchar_t* name) {
  const std::optional<std::wstring> home = posix::HomeFolder();
  if (!home) return std::nullopt;
  return *home + L"/" + name;
}

}  // namespace

std::optional<std::wstring> SystemKnownFolders::Documents() const { return BelowHome(L"Documents"); }

std::optional<std::wstring> SystemKnownFolders::Downloads() const { return BelowHome(L"Downloads"); }

std::optional<std::wstring> SystemKnownFolders::LocalAppData() const { return BelowHome(L".local/share"); }

}  // namespace tolvane
