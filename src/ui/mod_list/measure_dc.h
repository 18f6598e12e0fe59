#pragma once

// A window's device context with a font selected, for measuring text: the
// font comes out and the context is released when it goes.

#include <windows.h>

#include <optional>

#include "ui/win32/handles.h"

namespace tolvane {

class MeasureDc {
 public:
  MeasureDc(HWND window, HFONT font) : dc_(win32::GetWindowDc(window)) {
    if (dc_) font_.emplace(get(), font);
  }
  MeasureDc(const MeasureDc&) = delete;
  MeasureDc& operator=(const MeasureDc&) = delete;

  explicit operator bool() const { return static_cast<bool>(dc_); }
  HDC get() const { return dc_.get().dc; }

 private:
  win32::WindowDc dc_;
  std::optional<win32::SelectGuard> font_;  // declared last: deselected first
};

}  // namespace tolvane
