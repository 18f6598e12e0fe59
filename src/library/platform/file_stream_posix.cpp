#include "library/platform/file_stream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <unordered_map>
#include <utility>

#include "library/platform/posix_handles.h"
#include "library/platform/posix_paths.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

using posix::DirHandle;
using posix::FileDescriptor;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Each writer names its temporary files apart from the others' in the
// process, as the workers of one extraction write into the same folders.
std::atomic<unsigned> g_writers{0};

// The names of one folder, grouped without regard to case, so that finding a
// case variant costs one listing per folder instead of one per lookup.
class NameIndex {
 public:
  static NameIndex Of(int folder) {
    NameIndex index;
    FileDescriptor listing(openat(folder, ".", kFolderFlags));
    if (!listing) return index;
    // fdopendir takes the descriptor over only when it succeeds.
    DirHandle dir(fdopendir(listing.get()));
    if (!dir) return index;
    static_cast<void>(listing.release());
    while (const dirent* entry = readdir(dir.get())) {
      if (const std::optional<std::wstring> name = posix::WindowsVisibleName(entry->d_name)) {
        index.Add(*name, entry->d_name);
      }
    }
    return index;
  }

  void Add(const std::wstring& name, const std::string& stored) {
    std::vector<std::string>& variants = variants_[FoldCase(name)];
    if (std::find(variants.begin(), variants.end(), stored) == variants.end()) variants.push_back(stored);
  }

  bool Contains(const std::wstring& name) const { return variants_.count(FoldCase(name)) != 0; }

  // The stored name for `name`: the first case variant in byte order, the
  // rule of the path resolver, whatever the spelling; else `spelled` (not
  // there yet).
  std::string Find(const std::wstring& name, const std::string& spelled) const {
    const auto found = variants_.find(FoldCase(name));
    if (found == variants_.end()) return spelled;
    const std::vector<std::string>& variants = found->second;
    return *std::min_element(variants.begin(), variants.end());
  }

 private:
  std::unordered_map<std::wstring, std::vector<std::string>> variants_;
};

}  // namespace

struct ReadOnlyFile::State {
  FileDescriptor file;
};

ReadOnlyFile::ReadOnlyFile(const std::wstring& path) {
  const std::optional<std::string> resolved = posix::ResolvePath(path);
  if (!resolved) return;
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below.
  // Regular files ignore the flag.
  FileDescriptor file(open(resolved->c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info;
  if (!file || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  size_ = static_cast<std::uint64_t>(info.st_size);
  state_ = std::make_unique<State>(State{std::move(file)});
}

ReadOnlyFile::~ReadOnlyFile() = default;

std::unique_ptr<ReadOnlyFile> ReadOnlyFile::Another() const {
  std::unique_ptr<ReadOnlyFile> another(new ReadOnlyFile());
  if (!IsOpen()) return another;
  // pread takes no file position, so one open file description serves both.
  FileDescriptor file(fcntl(state_->file.get(), F_DUPFD_CLOEXEC, 0));
  if (!file) return another;
  another->size_ = size_;
  another->state_ = std::make_unique<State>(State{std::move(file)});
  return another;
}

bool ReadOnlyFile::ReadDirect(std::uint64_t offset, void* buffer, std::size_t length) const {
  auto* out = static_cast<unsigned char*>(buffer);
  while (length > 0) {
    const ssize_t got = pread(state_->file.get(), out, length, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    length -= static_cast<std::size_t>(got);
  }
  return true;
}

// Every folder is opened relative to its parent's descriptor with
// O_NOFOLLOW, so a link standing below the root can never lead out of it.
struct FolderWriter::State {
  FileDescriptor root;
  std::unordered_map<std::string, NameIndex> indexes;  // by stored path below the root, "" for the root
  // The folder the last file went to, kept open: archives list a folder's files together.
  std::vector<std::wstring> folderPath;
  std::string folderKey;
  FileDescriptor folder;
  FileDescriptor pending;
  std::string pendingWritten;  // the name the bytes go to: pendingStored itself, or a temporary one
  std::wstring pendingName;
  std::string pendingStored;  // the name it is committed under
  std::string temporaryPrefix =
      ".tolvane-" + std::to_string(getpid()) + "-" + std::to_string(g_writers++) + "-";
  unsigned temporaryCounter = 0;

  NameIndex& IndexOf(const std::string& key, int fd) {
    auto found = indexes.find(key);
    if (found == indexes.end()) found = indexes.emplace(key, NameIndex::Of(fd)).first;
    return found->second;
  }

  // Opens (making what is missing) the folder at `path`; its descriptor and
  // key land in `folder` and `folderKey`.
  bool OpenFolder(const std::vector<std::wstring>& path) {
    if (folder && path == folderPath) return true;
    folder = FileDescriptor();
    FileDescriptor current(openat(root.get(), ".", kFolderFlags));
    std::string key;
    for (const std::wstring& name : path) {
      NameIndex& index = IndexOf(key, current.get());
      const std::string stored = index.Find(name, WideToUtf8(name));
      FileDescriptor child(openat(current.get(), stored.c_str(), kFolderFlags));
      if (!child && errno == ENOENT && mkdirat(current.get(), stored.c_str(), 0777) == 0) {
        index.Add(name, stored);
        child = FileDescriptor(openat(current.get(), stored.c_str(), kFolderFlags));
        if (child) indexes.emplace(key + "/" + stored, NameIndex());
      }
      if (!child) return false;
      current = std::move(child);
      key += "/" + stored;
    }
    folder = std::move(current);
    folderPath = path;
    folderKey = key;
    return true;
  }

  // Creates `name` only when nothing stands there.
  bool CreateNew(std::string name) {
    pending.reset(openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (pending) pendingWritten = std::move(name);
    return pending.valid();
  }

  bool CreateTemporary() {
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (CreateNew(temporaryPrefix + std::to_string(temporaryCounter++) + ".part")) return true;
      if (errno != EEXIST) return false;
    }
    return false;
  }

  bool WritesInPlace() const { return pendingWritten == pendingStored; }
};

FolderWriter::FolderWriter(const std::wstring& root) {
  const std::optional<std::string> resolved = posix::ResolvePath(root);
  if (!resolved) return;
  // The root itself may be reached through links; only what lies below it is guarded.
  FileDescriptor fd(open(resolved->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) return;
  state_ = std::make_unique<State>();
  state_->root = std::move(fd);
}

FolderWriter::~FolderWriter() {
  if (state_) DiscardFile();
}

bool FolderWriter::MakeFolders(const std::vector<std::wstring>& path) { return state_->OpenFolder(path); }

bool FolderWriter::BeginFile(const std::vector<std::wstring>& path) {
  DiscardFile();
  if (path.empty()) return false;
  const std::vector<std::wstring> parent(path.begin(), path.end() - 1);
  State& state = *state_;
  if (!state.OpenFolder(parent)) return false;
  // Listed before the file exists, so that no temporary name enters the index.
  const NameIndex& index = state.IndexOf(state.folderKey, state.folder.get());
  state.pendingName = path.back();
  state.pendingStored = index.Find(state.pendingName, WideToUtf8(state.pendingName));
  // Where nothing stands at the name, in any case, the file is written there
  // at once (a rename costs as much as the rest of a small file); otherwise
  // under a temporary name, so that what stands there stays until the new
  // file is whole.
  if (!index.Contains(state.pendingName) && state.CreateNew(state.pendingStored)) return true;
  return state.CreateTemporary();
}

bool FolderWriter::Write(const unsigned char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(state_->pending.get(), data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool FolderWriter::CommitFile() {
  State& state = *state_;
  if (!state.pending) return false;
  // rename(2) replaces a file or a link, never a folder (EISDIR).
  if (!posix::CloseReporting(state.pending) ||
      (!state.WritesInPlace() && renameat(state.folder.get(), state.pendingWritten.c_str(), state.folder.get(),
                                          state.pendingStored.c_str()) != 0)) {
    DiscardFile();
    return false;
  }
  state.IndexOf(state.folderKey, state.folder.get()).Add(state.pendingName, state.pendingStored);
  state.pendingWritten.clear();
  return true;
}

void FolderWriter::DiscardFile() {
  State& state = *state_;
  state.pending.reset();
  if (!state.pendingWritten.empty()) unlinkat(state.folder.get(), state.pendingWritten.c_str(), 0);
  state.pendingWritten.clear();
}

}  // namespace tolvane
