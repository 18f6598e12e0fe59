/*
 * Holds the fault set of the live ScopedFileSystemFaults behind one global pointer, which the
 * file-system queries consult before acting. With no scope alive, each query answers as the real
 * system would. Deletions and recycling go through FileSystemChanges, which counts changes since
 * the scope began and throws at the chosen one.
 */
#include "library/file_system_faults.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "library/unicode.h"

namespace tolvane {
namespace {

// Points into the live scope's own copy of the faults. Its destructor sets this back to null.
FileSystemFaults* g_faults = nullptr;
// Counted from the scope's start: with stopBeforeChange 3, the first two calls pass and the third
// throws.
int g_changes = 0;

std::wstring_view LastPart(std::wstring_view path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

ScopedFileSystemFaults::ScopedFileSystemFaults(FileSystemFaults faults) : faults_(std::move(faults)) {
  g_faults = &faults_;
  g_changes = 0;
}

ScopedFileSystemFaults::~ScopedFileSystemFaults() { g_faults = nullptr; }

void FileSystemChanges() {
  if (g_faults == nullptr || !g_faults->stopBeforeChange) return;
  if (++g_changes >= *g_faults->stopBeforeChange) throw FileSystemStopped{};
}

bool FileSystemMayDelete(const std::wstring& path) {
  if (g_faults == nullptr) return true;
  FileSystemChanges();
  const std::wstring_view name = LastPart(path);
  return std::none_of(g_faults->undeletableFiles.begin(), g_faults->undeletableFiles.end(),
                      [&](const std::wstring& undeletable) { return EqualIgnoringCase(name, undeletable); });
}

bool FileSystemMayRecycle() {
  if (g_faults == nullptr) return true;
  FileSystemChanges();
  return !g_faults->refuseRecycling;
}

void NoteFileRead(const std::wstring& path) {
  if (g_faults != nullptr && g_faults->onFileRead) g_faults->onFileRead(path);
}

bool FileSystemMayReplaceAt(ReplaceStep step) {
  return g_faults == nullptr || g_faults->failingReplaceStep != step;
}

}  // namespace tolvane
