#pragma once

// The dialog's window as an install on a worker thread reaches it: every
// call runs on the dialog's thread, on the window the dialog uses there
// (the real one, or a test's).

#include <optional>
#include <string>
#include <type_traits>

#include "library/window_seams.h"
#include "ui/install/dialog_thread.h"

namespace tolvane {

class DialogThreadWindow final : public DialogWindow {
 public:
  // `window` is the dialog's own pointer to the window it uses, read on the
  // dialog's thread at each call.
  DialogThreadWindow(DialogThread& thread, DialogWindow* const& window) : thread_(thread), window_(window) {}

  int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) override {
    return OnDialogThread([&] { return window_->ShowMessage(text, caption, style); });
  }
  std::optional<std::wstring> ShellOpen(const std::wstring& target) override {
    return OnDialogThread([&] { return window_->ShellOpen(target); });
  }
  void Enable(bool enable) override {
    OnDialogThread([&] { window_->Enable(enable); });
  }
  void SetBusy(bool busy) override {
    OnDialogThread([&] { window_->SetBusy(busy); });
  }
  std::optional<std::wstring> ChooseArchive(const ArchiveDialogRequest& request) override {
    return OnDialogThread([&] { return window_->ChooseArchive(request); });
  }
  void RunOnDialogThread(const std::function<void()>& work) override { thread_.Run(work); }

 private:
  template <typename Call>
  std::invoke_result_t<Call> OnDialogThread(Call call) {
    using Result = std::invoke_result_t<Call>;
    if constexpr (std::is_void_v<Result>) {
      thread_.Run(call);
    } else {
      std::optional<Result> result;
      thread_.Run([&] { result = call(); });
      return std::move(*result);
    }
  }

  DialogThread& thread_;
  DialogWindow* const& window_;
};

}  // namespace tolvane
