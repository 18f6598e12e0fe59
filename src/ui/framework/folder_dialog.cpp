/*
 * Shows the system's common item dialog set up to pick a folder and returns that folder's
 * file-system path. PickFolder runs the steps in order: NewFolderPicker creates the dialog through
 * COM and adds the folder options, StartIn points it at a start folder, Show blocks until the
 * dialog closes, and PathOf reads the chosen item. A failure at any step ends the call with
 * nullopt.
 */
#include "ui/framework/folder_dialog.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <memory>

#include "library/platform/win32_handles.h"
#include "library/platform/win32_shell_item.h"

namespace tolvane {
namespace {

// Defined here: mingw's static libraries do not always carry these.
constexpr CLSID kFileOpenDialogClass = {
    0xdc1c5a9c, 0xe88a, 0x4dde, {0xa5, 0xa1, 0x60, 0xf8, 0x2a, 0x20, 0xae, 0xf7}};
constexpr IID kFileOpenDialogInterface = {
    0xd57c7288, 0xd4ad, 0x4768, {0xbe, 0x02, 0x9d, 0x96, 0x95, 0x32, 0xd9, 0x60}};

using ShellItem = win32::ComReference<IShellItem>;

// GetDisplayName hands back a string that the caller must free with CoTaskMemFree; this deleter
// lets a unique_ptr do that.
struct CoTaskMemoryFree {
  void operator()(wchar_t* text) const noexcept { CoTaskMemFree(text); }
};

win32::ComReference<IFileOpenDialog> NewFolderPicker() {
  void* made = nullptr;
  if (FAILED(CoCreateInstance(kFileOpenDialogClass, nullptr, CLSCTX_INPROC_SERVER, kFileOpenDialogInterface,
                              &made)))
    return {};
  win32::ComReference<IFileOpenDialog> picker(static_cast<IFileOpenDialog*>(made));
  // The dialog's current options are read first, so that OR-ing in the folder flags keeps its
  // defaults.
  FILEOPENDIALOGOPTIONS options = 0;
  if (FAILED(picker.get()->GetOptions(&options)) ||
      FAILED(picker.get()->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST))) {
    return {};
  }
  return picker;
}

// A start that names no folder leaves the dialog where the system likes.
void StartIn(IFileOpenDialog& picker, const std::wstring& folder) {
  if (folder.empty()) return;
  // A path that cannot be made into a shell item is passed over, and the dialog opens where the
  // system likes.
  const ShellItem start = win32::ShellItemAt(folder);
  if (start) picker.SetFolder(start.get());
}

std::optional<std::wstring> PathOf(IFileOpenDialog& picker) {
  IShellItem* result = nullptr;
  // GetResult succeeds only after Show has returned success.
  if (FAILED(picker.GetResult(&result))) return std::nullopt;
  const ShellItem item(result);
  wchar_t* name = nullptr;
  // SIGDN_FILESYSPATH fails for an item that has no file-system path.
  if (FAILED(item.get()->GetDisplayName(SIGDN_FILESYSPATH, &name))) return std::nullopt;
  // The path is freed when this pointer goes, after the wstring below has copied it.
  const std::unique_ptr<wchar_t, CoTaskMemoryFree> path(name);
  return std::wstring(path.get());
}

}  // namespace

std::optional<std::wstring> PickFolder(HWND owner, const std::wstring& title, const std::wstring& startIn) {
  const win32::ComReference<IFileOpenDialog> picker = NewFolderPicker();
  if (!picker) return std::nullopt;
  picker.get()->SetTitle(title.c_str());
  StartIn(*picker.get(), startIn);
  if (FAILED(picker.get()->Show(owner)))
    return std::nullopt;  // HRESULT_FROM_WIN32(ERROR_CANCELLED) when cancelled
  return PathOf(*picker.get());
}

}  // namespace tolvane
