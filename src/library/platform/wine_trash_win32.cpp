/*
 * Moves a file or folder into the Linux user's home Trash under Wine. MoveToHomeTrash finds the
 * data home from XDG_DATA_HOME and the Linux home, and converts it to a Windows path. It ensures
 * Trash, files and info exist, then hands a WineItemMove to trash::MoveIntoTrash. That call drives
 * three steps by trash name: ClaimName writes the .trashinfo record, Move renames the item into
 * files, and ReleaseName deletes a record.
 */
#include "library/platform/wine_trash.h"

#include <windows.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "library/platform/file_system.h"
#include "library/platform/freedesktop_trash.h"
#include "library/platform/win32_handles.h"
#include "library/platform/wine_bridge.h"
#include "library/platform/wine_links.h"
#include "library/unicode.h"

namespace tolvane::wine {
namespace {

// The Linux home as Linux names it.
std::optional<std::string> LinuxHome() {
  // nullopt when not under Wine, when WINEHOMEDIR is unusable, or when Wine cannot convert the
  // home.
  const std::optional<std::wstring> home = HomeFolder();
  return home ? UnixPath(*home) : std::nullopt;
}

std::optional<std::string> Utf8Environment(const wchar_t* name) {
  const std::optional<std::wstring> value = EnvironmentVariable(name);
  if (!value) return std::nullopt;
  return WideToUtf8(*value);
}

std::optional<std::string> DataHome() {
  const std::optional<std::string> xdgDataHome = Utf8Environment(L"XDG_DATA_HOME");
  const std::optional<std::string> home = LinuxHome();
  // Either input may be null; trash::DataHome chooses from the two.
  return trash::DataHome(xdgDataHome ? xdgDataHome->c_str() : nullptr, home ? home->c_str() : nullptr);
}

// Creates the folder or accepts a folder already at the path, so a repeated call still succeeds.
bool HaveFolder(const std::wstring& path) {
  return CreateDirectoryW(path.c_str(), nullptr) != FALSE || IsFolder(path);
}

// Local time for the record's deletion date; the C runtime's localtime_s takes the result first.
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}

// WriteFile may write fewer bytes than asked, so the loop writes the rest; a zero-byte write
// counts as failure, so the loop cannot spin forever.
bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// CREATE_NEW reports a taken name as ERROR_FILE_EXISTS; either code is read as a taken name so
// that MoveIntoTrash can try another.
bool NameTaken(DWORD error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

// MoveFileExW without MOVEFILE_COPY_ALLOWED only renames: across Linux file
// systems it fails (ERROR_NOT_SAME_DEVICE) and copies nothing.
class WineItemMove final : public trash::ItemMove {
 public:
  // source_ is the item's Windows path, original_ its Linux path for the record, trash_ the Trash
  // folder's Windows path.
  WineItemMove(std::wstring source, std::string original, std::wstring trash)
      : source_(std::move(source)), original_(std::move(original)), trash_(std::move(trash)) {}

  trash::Step ClaimName(const std::string& trashName) override {
    const std::optional<std::wstring> infoFile = InfoFile(trashName);
    if (!infoFile) return trash::Step::kFailed;
    // CREATE_NEW claims the name in one step: an existing record means another item already holds
    // it.
    win32::FileHandle info(CreateFileW(infoFile->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!info) return NameTaken(GetLastError()) ? trash::Step::kNameTaken : trash::Step::kFailed;
    // The name counts as claimed only once the record is fully written and its close, which may
    // flush, succeeds.
    if (WriteAll(info.get(), trash::InfoText(original_, LocalNow())) && win32::CloseReporting(info)) {
      return trash::Step::kDone;
    }
    // The record was opened without sharing, so it is closed before DeleteFileW removes the
    // partial record.
    info.reset();
    DeleteFileW(infoFile->c_str());
    return trash::Step::kFailed;
  }

  trash::Step Move(const std::string& trashName) override {
    const std::optional<std::wstring> name = Utf8ToWide(trashName);
    if (!name) return trash::Step::kFailed;
    const std::wstring target = trash_ + L"\\files\\" + *name;
    if (PathExists(target)) return trash::Step::kNameTaken;
    if (MoveFileExW(source_.c_str(), target.c_str(), 0)) return trash::Step::kDone;
    return NameTaken(GetLastError()) ? trash::Step::kNameTaken : trash::Step::kFailed;
  }

  void ReleaseName(const std::string& trashName) override {
    if (const std::optional<std::wstring> infoFile = InfoFile(trashName)) DeleteFileW(infoFile->c_str());
  }

 private:
  // nullopt when the name cannot be converted from UTF-8; ClaimName then fails and ReleaseName
  // does nothing.
  std::optional<std::wstring> InfoFile(const std::string& trashName) const {
    const std::optional<std::wstring> name = Utf8ToWide(trashName);
    if (!name) return std::nullopt;
    return trash_ + L"\\info\\" + *name + L".trashinfo";
  }

  std::wstring source_;
  std::string original_;
  std::wstring trash_;
};

}  // namespace

// The Trash is made on first need, as Wine and the desktops do, but only in
// a data home that exists.
bool MoveToHomeTrash(const std::wstring& fullPath) {
  // Checked first, so nothing is converted or created for a link.
  if (IsLinuxLink(fullPath)) return false;
  const std::optional<std::string> dataHome = DataHome();
  const std::optional<std::wstring> dosDataHome = dataHome ? DosPath(*dataHome) : std::nullopt;
  const std::optional<std::string> original = UnixPath(fullPath);
  // A path ending in '/' would leave no last name to put in the Trash.
  if (!dosDataHome || !IsFolder(*dosDataHome) || !original || original->empty() || original->back() == '/')
    return false;
  const std::wstring trashFolder = *dosDataHome + L"\\Trash";
  if (!HaveFolder(trashFolder) || !HaveFolder(trashFolder + L"\\files") ||
      !HaveFolder(trashFolder + L"\\info")) {
    return false;
  }
  WineItemMove move(fullPath, *original, trashFolder);
  // The name starts from the Linux path's last part: "/home/u/a.txt" gives "a.txt"; with no '/',
  // npos + 1 wraps to 0 and the whole path is used.
  return trash::MoveIntoTrash(original->substr(original->rfind('/') + 1), move);
}

}  // namespace tolvane::wine
