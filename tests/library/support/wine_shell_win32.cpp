#include "support/wine_shell.h"

#include <windows.h>

#include <cstdlib>

#include "library/platform/wine_bridge.h"
#include "library/unicode.h"
#include "support/temp_folder.h"

namespace tolvane::testing {
namespace {

namespace fs = std::filesystem;

// How often, and how long at most, a shell script's exit status is looked for.
constexpr DWORD kPollMilliseconds = 50;
constexpr int kMostPolls = 600;

}  // namespace

std::optional<std::string> UnixPathOf(const fs::path& path) { return wine::UnixPath(path.wstring()); }

std::string ShellQuoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Wine starts a Linux program that a Windows one names, but hands back no
// handle to wait on: the script leaves its status in a file, moved into
// place once written.
std::optional<std::pair<int, std::string>> RunShell(const std::string& command) {
  const TempFolder work;
  const std::optional<std::string> unixWork = UnixPathOf(work.root());
  const std::optional<std::wstring> shell = wine::DosPath("/bin/sh");
  if (!unixWork || !shell) return std::nullopt;
  const std::string status = *unixWork + "/status";
  work.WriteFile("script.sh", command + " 2>" + ShellQuoted(*unixWork + "/errors") + "\necho $? >" +
                                  ShellQuoted(status + ".new") + " && mv " + ShellQuoted(status + ".new") +
                                  " " + ShellQuoted(status) + "\n");
  // The Linux program takes its arguments as they are written: a Linux path.
  std::wstring line = L"\"" + *shell + L"\" \"" + Utf8ToWideReplacing(*unixWork) + L"/script.sh\"";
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

}  // namespace tolvane::testing
