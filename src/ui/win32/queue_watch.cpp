#include "ui/win32/queue_watch.h"

#include <utility>

namespace tolvane::win32 {
namespace {

thread_local QueueWatch* t_watch = nullptr;

}  // namespace

QueueWatch::~QueueWatch() {
  if (t_watch == this) t_watch = nullptr;
}

void QueueWatch::Add(Watcher watcher) {
  watchers_.push_back(std::move(watcher));
  if (hook_) return;
  t_watch = this;
  hook_.reset(SetWindowsHookExW(WH_GETMESSAGE, Hook, nullptr, GetCurrentThreadId()));
}

void QueueWatch::Show(MSG& message) const {
  for (const Watcher& watcher : watchers_) {
    if (message.message == WM_NULL) return;
    watcher(message);
  }
}

// Only messages taken from the queue: a peek that leaves one there would
// show it twice.
LRESULT CALLBACK QueueWatch::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE && t_watch != nullptr) t_watch->Show(*reinterpret_cast<MSG*>(lParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace tolvane::win32
