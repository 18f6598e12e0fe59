#include "support/scoped_tmpfs.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "library/unicode.h"
#include "support/temp_folder.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

using UnixFileNameCall = char*(CDECL*)(const wchar_t* dosPath);
using DosFileNameCall = wchar_t*(CDECL*)(const char* unixPath);

// How often, and how long at most, a shell script's exit status is looked for.
constexpr DWORD kPollMilliseconds = 50;
constexpr int kMostPolls = 600;

template <class Call>
Call WineExport(const char* name) {
  return reinterpret_cast<Call>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name));
}

std::optional<std::string> UnixPath(const fs::path& path) {
  const auto convert = WineExport<UnixFileNameCall>("wine_get_unix_file_name");
  char* unixPath = convert != nullptr ? convert(path.c_str()) : nullptr;
  if (unixPath == nullptr) return std::nullopt;
  std::string copy = unixPath;
  HeapFree(GetProcessHeap(), 0, unixPath);
  return copy;
}

std::optional<fs::path> DosPath(const std::string& unixPath) {
  const auto convert = WineExport<DosFileNameCall>("wine_get_dos_file_name");
  wchar_t* dosPath = convert != nullptr ? convert(unixPath.c_str()) : nullptr;
  if (dosPath == nullptr) return std::nullopt;
  fs::path copy = dosPath;
  HeapFree(GetProcessHeap(), 0, dosPath);
  return copy;
}

// A word for the shell, in single quotes.
std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs `command` with /bin/sh and returns its exit status and error output;
// nullopt when it could not be started or gave no status within the bound.
// Wine starts a Linux program that a Windows one names, but hands back no
// handle to wait on: the script leaves its status in a file, moved into
// place once written.
std::optional<std::pair<int, std::string>> RunShell(const std::string& command) {
  const TempFolder work;
  const std::optional<std::string> unixWork = UnixPath(work.root());
  const std::optional<fs::path> shell = DosPath("/bin/sh");
  if (!unixWork || !shell) return std::nullopt;
  const std::string status = *unixWork + "/status";
  work.WriteFile("script.sh", command + " 2>" + Quoted(*unixWork + "/errors") + "\necho $? >" +
                                  Quoted(status + ".new") + " && mv " + Quoted(status + ".new") + " " +
                                  Quoted(status) + "\n");
  // The Linux program takes its arguments as they are written: a Linux path.
  std::wstring line = L"\"" + shell->wstring() + L"\" \"" + Utf8ToWideReplacing(*unixWork) + L"/script.sh\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(shell->c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    return std::nullopt;
  }
  if (process.hThread != nullptr) CloseHandle(process.hThread);
  if (process.hProcess != nullptr) CloseHandle(process.hProcess);
  for (int poll = 0; poll < kMostPolls && !work.Exists("status"); ++poll) Sleep(kPollMilliseconds);
  if (!work.Exists("status")) return std::nullopt;
  const std::string errors = work.Exists("errors") ? work.ReadFile("errors") : "";
  return std::make_pair(std::atoi(work.ReadFile("status").c_str()), errors);
}

}  // namespace

ScopedTmpfs::ScopedTmpfs(const fs::path& folder) {
  const std::optional<std::string> unixFolder = UnixPath(folder);
  if (!unixFolder) {
    problem_ = "not under Wine";
    return;
  }
  const auto mounted = RunShell("mount -t tmpfs -o size=16m tolvane-test " + Quoted(*unixFolder));
  if (!mounted) {
    problem_ = "/bin/sh could not be run from Wine";
  } else if (mounted->first != 0) {
    problem_ = "cannot mount a tmpfs (root is needed): " + mounted->second;
  } else {
    unixFolder_ = *unixFolder;
  }
}

// A lazy unmount where a handle that Wine keeps holds the file system busy.
ScopedTmpfs::~ScopedTmpfs() {
  if (unixFolder_.empty()) return;
  const std::string folder = Quoted(unixFolder_);
  const auto unmounted = RunShell("umount " + folder + " || umount -l " + folder);
  if (!unmounted || unmounted->first != 0)
    std::fprintf(stderr, "could not unmount %s\n", unixFolder_.c_str());
}

}  // namespace tolvane::testing
