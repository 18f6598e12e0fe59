#include "support/test_recycle_bin.h"

#include <stdexcept>
#include <string>

#include <windows.h>

namespace tolvane::testing {
namespace {

// Wine hands its programs no HOME, but WINEHOMEDIR, as an NT path
// ("\??\Z:\...").
std::filesystem::path WineHome() {
  wchar_t value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"WINEHOMEDIR", value, MAX_PATH);
  const std::wstring home(value, length < MAX_PATH ? length : 0);
  const std::wstring ntPrefix = L"\\??\\";
  if (home.rfind(ntPrefix, 0) != 0) throw std::runtime_error("WINEHOMEDIR is not set: not under Wine");
  return home.substr(ntPrefix.size());
}

// Wine keeps a read-only file from being deleted, and the bin holds what
// tests made read-only.
void RemoveTree(const std::filesystem::path& folder, std::error_code& error) {
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, error);
  }
  error.clear();
  std::filesystem::remove_all(folder, error);
}

}  // namespace

// Nothing of its own: the home is Wine's.
struct TestRecycleBin::Platform {};

TestRecycleBin::TestRecycleBin(Start start) : home_(WineHome()) {
  std::error_code error;
  RemoveTree(home_ / ".local", error);
  if (error) throw std::filesystem::filesystem_error("cannot remove the bin", home_ / ".local", error);
  if (start == Start::kTrash) MakeEmptyTrash();
}

TestRecycleBin::~TestRecycleBin() {
  std::error_code ignored;
  RemoveTree(home_ / ".local", ignored);
}

void KeepAwayFromTheUsersRecycleBin() {}

}  // namespace tolvane::testing
