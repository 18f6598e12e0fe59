#include "library/platform/file_stream.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <unordered_set>
#include <utility>

#include "library/platform/file_system.h"
#include "library/platform/win32_handles.h"

namespace tolvane {
namespace {

constexpr DWORD kMaxChunk = 1u << 30;
// Folders a writer has checked, kept so that entries alternating between
// folders do not check each one again; past this many it starts afresh.
constexpr std::size_t kCheckedFoldersKept = 256;

// Each writer names its temporary files apart from the others' in the
// process, as the workers of one extraction write into the same folders.
std::atomic<unsigned> g_writers{0};

using win32::FileHandle;

// A drive's full path as given, in the "\\?\" form: each run of separators
// one "\"; empty for any other path.
std::wstring ExtendedDrivePath(const std::wstring& path) {
  std::wstring extended = L"\\\\?\\";
  for (const wchar_t c : path) {
    const bool separator = c == L'\\' || c == L'/';
    if (!separator || extended.back() != L'\\') extended += separator ? L'\\' : c;
  }
  const bool fullDrivePath = extended.size() >= 7 && extended[5] == L':' && extended[6] == L'\\';
  return fullDrivePath ? extended : std::wstring();
}

// The "\\?\" form of a full path: no MAX_PATH limit on folder creation (248
// characters otherwise) and no silent trimming of names; the extraction
// bounds its own paths. A name that Windows reserves for a device ("CON.zip")
// then names the file: the plain path would open the device.
std::wstring ExtendedPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  full.resize(length);
  if (full.rfind(L"\\\\?\\", 0) == 0) return full;
  if (full.rfind(L"\\\\.\\", 0) == 0) return ExtendedDrivePath(path);
  if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

DWORD Attributes(const std::wstring& path) { return GetFileAttributesW(path.c_str()); }

// A folder that is not a link; a reparse point of another kind (a cloud
// placeholder) is a plain folder.
bool IsPlainFolder(const std::wstring& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         !IsLink(path);
}

}  // namespace

struct ReadOnlyFile::State {
  FileHandle file;
};

ReadOnlyFile::ReadOnlyFile(const std::wstring& path) {
  const std::wstring extended = ExtendedPath(path);
  FileHandle file(CreateFileW((extended.empty() ? path : extended).c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size;
  if (!file || GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size)) return;
  size_ = static_cast<std::uint64_t>(size.QuadPart);
  state_ = std::make_unique<State>(State{std::move(file)});
}

ReadOnlyFile::~ReadOnlyFile() = default;

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::Another() const {
  std::unique_ptr<ReadOnlyFile> another(new ReadOnlyFile());
  if (!IsOpen()) return another;
  // Every read names its offset, so the handles share no position.
  HANDLE duplicate = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), state_->file.get(), GetCurrentProcess(), &duplicate, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return another;
  }
  another->size_ = size_;
  another->state_ = std::make_unique<State>(State{FileHandle(duplicate)});
  return another;
}

bool ReadOnlyFile::ReadDirect(std::uint64_t offset, void* buffer, std::size_t length) const {
  auto* out = static_cast<unsigned char*>(buffer);
  while (length > 0) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(length, kMaxChunk));
    DWORD got = 0;
    if (!ReadFile(state_->file.get(), out, chunk, &got, &position) || got == 0) return false;
    out += got;
    offset += got;
    length -= got;
  }
  return true;
}

// Every folder below the root is checked to be a plain folder, not a
// junction or symbolic link, before anything is created in it. Each check
// costs several calls (under Wine, each one a trip to its server), so a
// folder once checked is not checked again.
struct FolderWriter::State {
  std::wstring root;
  // The folder the last file went to: archives list a folder's files together.
  std::vector<std::wstring> folderPath;
  std::wstring folder;
  bool folderReady = false;
  std::unordered_set<std::wstring> checkedFolders;
  FileHandle pending;
  std::wstring pendingWritten;  // the path the bytes go to: pendingTarget itself, or a temporary one
  std::wstring pendingTarget;
  std::wstring temporaryPrefix = L"\\.tolvane-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                 std::to_wstring(g_writers++) + L"-";
  unsigned temporaryCounter = 0;

  // Makes the folder when it is missing; false when what stands there is no plain folder.
  bool CheckFolder(const std::wstring& path) {
    if (checkedFolders.count(path) != 0) return true;
    if (Attributes(path) == INVALID_FILE_ATTRIBUTES) CreateDirectoryW(path.c_str(), nullptr);
    if (!IsPlainFolder(path)) return false;
    if (checkedFolders.size() >= kCheckedFoldersKept) checkedFolders.clear();
    checkedFolders.insert(path);
    return true;
  }

  bool OpenFolder(const std::vector<std::wstring>& path) {
    if (folderReady && path == folderPath) return true;
    folderReady = false;
    std::wstring current = root;
    for (const std::wstring& name : path) {
      current += L'\\';
      current += name;
      if (!CheckFolder(current)) return false;
    }
    folder = std::move(current);
    folderPath = path;
    folderReady = true;
    return true;
  }

  // Creates the file only when nothing stands at the path.
  bool CreateNew(std::wstring path) {
    pending.reset(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (pending) pendingWritten = std::move(path);
    return pending.valid();
  }

  bool CreateTemporary() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (CreateNew(folder + temporaryPrefix + std::to_wstring(temporaryCounter++) + L".part")) return true;
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
  }

  bool WritesInPlace() const { return pendingWritten == pendingTarget; }

  // MoveFileExW replaces a file or a link itself; a folder standing at the
  // name is left alone.
  bool MoveIntoPlace() const {
    const DWORD target = Attributes(pendingTarget);
    const bool folderInTheWay = target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return !folderInTheWay && MoveFileExW(pendingWritten.c_str(), pendingTarget.c_str(), MOVEFILE_REPLACE_EXISTING);
  }
};

FolderWriter::FolderWriter(const std::wstring& root) {
  std::wstring extended = ExtendedPath(root);
  // The root itself may be a link; only what lies below it is guarded.
  const DWORD attributes = extended.empty() ? INVALID_FILE_ATTRIBUTES : Attributes(extended);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return;
  while (extended.size() > 4 && extended.back() == L'\\') extended.pop_back();
  state_ = std::make_unique<State>();
  state_->root = std::move(extended);
}

FolderWriter::~FolderWriter() {
  if (state_) DiscardFile();
}

bool FolderWriter::MakeFolders(const std::vector<std::wstring>& path) { return state_->OpenFolder(path); }

bool FolderWriter::BeginFile(const std::vector<std::wstring>& path) {
  DiscardFile();
  if (path.empty()) return false;
  State& state = *state_;
  if (!state.OpenFolder(std::vector<std::wstring>(path.begin(), path.end() - 1))) return false;
  state.pendingTarget = state.folder + L'\\' + path.back();
  // Where nothing stands at the name the file is written there at once (a
  // rename costs as much as the rest of a small file); otherwise under a
  // temporary name, so that what stands there stays until the new file is
  // whole.
  return state.CreateNew(state.pendingTarget) || state.CreateTemporary();
}

bool FolderWriter::Write(const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, kMaxChunk));
    DWORD written = 0;
    if (!WriteFile(state_->pending.get(), data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

bool FolderWriter::CommitFile() {
  State& state = *state_;
  if (state.pendingWritten.empty()) return false;
  if (!win32::CloseReporting(state.pending) || (!state.WritesInPlace() && !state.MoveIntoPlace())) {
    DiscardFile();
    return false;
  }
  state.pendingWritten.clear();
  return true;
}

void FolderWriter::DiscardFile() {
  State& state = *state_;
  state.pending.reset();
  if (!state.pendingWritten.empty()) DeleteFileW(state.pendingWritten.c_str());
  state.pendingWritten.clear();
}

}  // namespace tolvane
