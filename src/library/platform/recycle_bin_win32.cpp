#include "library/platform/recycle_bin.h"

#include <windows.h>

#include <shellapi.h>
#include <shobjidl.h>

#include <atomic>
#include <optional>
#include <thread>

#include "library/file_system_faults.h"
#include "library/platform/file_system.h"
#include "library/platform/win32_handles.h"
#include "library/platform/win32_shell_item.h"
#include "library/platform/wine_bridge.h"
#include "library/platform/wine_trash.h"

namespace tolvane {
namespace {

// Spelled out: under -static, mingw's IID_IAccessible symbol held the wrong
// bytes, so no GUID of the uuid library is trusted.
constexpr CLSID kFileOperationClass = {
    0x3ad05575, 0x8857, 0x4850, {0x92, 0x77, 0x11, 0xb8, 0x5b, 0xdb, 0x8e, 0x09}};
constexpr IID kFileOperationInterface = {
    0x947aab5f, 0x0a5c, 0x4c13, {0xb4, 0xd6, 0x4b, 0xf7, 0x83, 0x6f, 0xc9, 0xf8}};
constexpr IID kProgressSinkInterface = {
    0x04b0f1a7, 0x9490, 0x44bc, {0x96, 0xe1, 0x42, 0x96, 0xa3, 0x12, 0x52, 0xe2}};
constexpr IID kUnknownInterface = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

constexpr DWORD kSilentRecycling = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;

using win32::ComReference;

// The shell's file operation wants a single-threaded apartment. A thread
// without COM gets one for this call; every successful initialisation, S_FALSE
// (the thread had one already) included, is balanced, and a failed one is not.
// A thread of the multithreaded apartment keeps it (RPC_E_CHANGED_MODE).
class ComForThisCall {
 public:
  ComForThisCall() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ComForThisCall(const ComForThisCall&) = delete;
  ComForThisCall& operator=(const ComForThisCall&) = delete;
  ~ComForThisCall() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  bool SingleThreaded() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

// Lets a deletion through only when the shell says it goes to the bin: an
// item that the bin would not take (too large, a volume without a bin) is
// otherwise deleted for good, silently, under FOF_NOCONFIRMATION.
class RecycleOnlySink final : public IFileOperationProgressSink {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid != kUnknownInterface && riid != kProgressSinkInterface) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IFileOperationProgressSink*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE PreDeleteItem(DWORD flags, IShellItem*) override {
    return (flags & TSF_DELETE_RECYCLE_IF_POSSIBLE) != 0 ? S_OK : HRESULT_FROM_WIN32(ERROR_CANCELLED);
  }

  HRESULT STDMETHODCALLTYPE StartOperations() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FinishOperations(HRESULT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PreRenameItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostRenameItem(DWORD, IShellItem*, LPCWSTR, HRESULT, IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PreMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostMoveItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT,
                                         IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PreCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostCopyItem(DWORD, IShellItem*, IShellItem*, LPCWSTR, HRESULT,
                                         IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PostDeleteItem(DWORD, IShellItem*, HRESULT, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PreNewItem(DWORD, IShellItem*, LPCWSTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PostNewItem(DWORD, IShellItem*, LPCWSTR, LPCWSTR, DWORD, HRESULT,
                                        IShellItem*) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UpdateProgress(UINT, UINT) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResetTimer() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE PauseTimer() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ResumeTimer() override { return S_OK; }

 private:
  ~RecycleOnlySink() = default;
  std::atomic<ULONG> references_{1};
};

std::optional<std::wstring> FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return std::nullopt;
  full.resize(length);
  return full;
}

ComReference<IFileOperation> NewFileOperation() {
  void* operation = nullptr;
  if (FAILED(
          CoCreateInstance(kFileOperationClass, nullptr, CLSCTX_ALL, kFileOperationInterface, &operation))) {
    return {};
  }
  return ComReference<IFileOperation>(static_cast<IFileOperation*>(operation));
}

// FOFX_RECYCLEONDELETE came with Windows 8; an older system refuses it.
bool SetRecyclingFlags(IFileOperation& operation) {
  return SUCCEEDED(operation.SetOperationFlags(kSilentRecycling | FOFX_RECYCLEONDELETE)) ||
         SUCCEEDED(operation.SetOperationFlags(kSilentRecycling));
}

// nullopt when the shell's file operation cannot be set up: nothing has been
// touched. Wine 8 creates the object, but every method answers E_NOTIMPL.
std::optional<bool> RecycleWithFileOperation(const std::wstring& path) {
  const ComReference<IFileOperation> operation = NewFileOperation();
  if (!operation) return std::nullopt;
  const ComReference<RecycleOnlySink> sink(new RecycleOnlySink);
  DWORD cookie = 0;
  if (FAILED(operation.get()->Advise(sink.get(), &cookie)) || !SetRecyclingFlags(*operation.get())) {
    return std::nullopt;
  }
  const ComReference<IShellItem> item = win32::ShellItemAt(path);
  if (!item || FAILED(operation.get()->DeleteItem(item.get(), nullptr))) return std::nullopt;
  if (FAILED(operation.get()->PerformOperations())) return false;
  BOOL aborted = TRUE;
  return SUCCEEDED(operation.get()->GetAnyOperationsAborted(&aborted)) && !aborted && !PathExists(path);
}

// A thread of the multithreaded apartment cannot run the file operation:
// it runs on a thread of its own, in a single-threaded apartment.
std::optional<bool> RecycleOnThreadOfItsOwn(const std::wstring& path) {
  std::optional<bool> recycled;
  std::thread([&] {
    const ComForThisCall com;
    if (com.SingleThreaded()) recycled = RecycleWithFileOperation(path);
  }).join();
  return recycled;
}

}  // namespace

// Under Wine the file operation answers E_NOTIMPL and the older shell call
// deletes for good what it cannot put in the Trash, still reporting success:
// the Trash is filled directly there. Where the file operation cannot be
// set up, nothing could tell a recycled item from a deleted one, so nothing
// moves.
bool MoveToRecycleBin(const std::wstring& path) {
  if (!FileSystemMayRecycle()) return false;
  const std::optional<std::wstring> full = FullPath(path);
  if (!full || !PathExists(*full)) return false;
  if (wine::UnderWine()) return wine::MoveToHomeTrash(*full);
  const ComForThisCall com;
  const std::optional<bool> recycled =
      com.SingleThreaded() ? RecycleWithFileOperation(*full) : RecycleOnThreadOfItsOwn(*full);
  return recycled.value_or(false);
}

// Wine 8 answers as its own shell found the home Trash at the process's
// first look: it fails while the home has no .local/share.
bool HasRecycleBin(const std::wstring& path) {
  const std::optional<std::wstring> full = FullPath(path);
  SHQUERYRBINFO bin = {};
  bin.cbSize = sizeof bin;
  return full && SUCCEEDED(SHQueryRecycleBinW(full->c_str(), &bin));
}

}  // namespace tolvane
