/*
 * Appends timestamped UTF-8 lines to a log found through the KnownFolders set by UseProgramLog.
 * One mutex guards that pointer, the folder creation, the append and the rotation. Once an append
 * leaves the file past kLogSizeLimit, the file moves to ".1".
 */
#include "library/program_log.h"

#include <cstdint>
#include <ctime>
#include <mutex>

#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

// Not recursive: AppendToProgramLog calls ProgramLogPath, which locks it, before taking the lock
// itself.
std::mutex g_logMutex;
const KnownFolders* g_logFolders = nullptr;

// "2026-12-17 22:40:05" in UTC, which every reader can compare.
std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  const std::tm* utc = std::gmtime(&now);  // under g_logMutex: gmtime's buffer is shared
  char text[32] = {};
  // A time that cannot be formatted shows as "?" rather than losing the line.
  if (utc == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", utc) == 0) return "?";
  return text;
}

std::optional<std::wstring> LogFolder() {
  if (g_logFolders == nullptr) return std::nullopt;
  const std::optional<std::wstring> base = g_logFolders->LocalAppData();
  if (!base) return std::nullopt;
  return *base + L"\\Tolvane";
}

// The full log becomes the one before, replacing an older one.
void StartAfresh(const std::wstring& log) {
  const std::wstring previous = log + L".1";
  // The older ".1" is deleted first because MoveWithoutReplacing will not overwrite it.
  DeleteFileAt(previous);
  MoveWithoutReplacing(log, previous);
}

}  // namespace

void UseProgramLog(const KnownFolders* folders) {
  const std::lock_guard<std::mutex> lock(g_logMutex);
  g_logFolders = folders;
}

std::optional<std::wstring> ProgramLogPath() {
  const std::lock_guard<std::mutex> lock(g_logMutex);
  const std::optional<std::wstring> folder = LogFolder();
  if (!folder) return std::nullopt;
  return *folder + L"\\Tolvane.log";
}

void AppendToProgramLog(std::wstring_view line) {
  const std::optional<std::wstring> path = ProgramLogPath();
  if (!path) return;
  const std::lock_guard<std::mutex> lock(g_logMutex);
  if (const std::optional<std::wstring> folder = LogFolder(); folder && !IsFolder(*folder)) CreateFolder(*folder);
  const std::string bytes = Timestamp() + "  " + WideToUtf8(line) + "\r\n";
  const std::optional<std::uint64_t> size = AppendToFile(*path, bytes);
  if (size && *size > kLogSizeLimit) StartAfresh(*path);
}

}  // namespace tolvane
