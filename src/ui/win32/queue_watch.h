#pragma once

// What this thread takes from its message queue, shown to each watcher
// before it is dispatched, through one hook for them all: under Wine every
// hook costs each message a trip to the server.

#include <windows.h>

#include <functional>
#include <vector>

#include "ui/win32/handles.h"

namespace tolvane::win32 {

class QueueWatch {
 public:
  // May change the message; one turned into WM_NULL is shown to no later
  // watcher, and nobody acts on it.
  using Watcher = std::function<void(MSG& message)>;

  QueueWatch() = default;
  QueueWatch(const QueueWatch&) = delete;
  QueueWatch& operator=(const QueueWatch&) = delete;
  ~QueueWatch();

  // Watchers see each message in the order they were added. The hook is
  // this thread's: the watch is added to from the thread it serves.
  void Add(Watcher watcher);

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
  void Show(MSG& message) const;

  std::vector<Watcher> watchers_;
  HookHandle hook_;
};

}  // namespace tolvane::win32
