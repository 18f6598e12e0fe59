#pragma once

// Where the main window's size and place are kept between runs. The dialog
// reaches them only through this seam: a dialog given no store (as in the
// in-process tests) opens at its template's size and keeps nothing.

#include <windows.h>

#include <optional>
#include <string>

namespace tolvane {

// The window as last shown neither minimised nor maximised: its outer
// rectangle in screen pixels and the DPI of the monitor that holds it; and
// whether it was maximised.
struct SavedPlacement {
  RECT normal{};
  UINT dpi = 96;
  bool maximized = false;
};

// A read that finds any part missing or out of bounds gives none; a write
// that fails is passed over (the window then opens as before).
class WindowPlacementStore {
 public:
  virtual std::optional<SavedPlacement> Load() const = 0;
  virtual void Save(const SavedPlacement& placement) = 0;

 protected:
  ~WindowPlacementStore() = default;
};

// Per user: DWORD values WindowLeft, WindowTop, WindowWidth, WindowHeight,
// WindowDpi and WindowMaximized under HKEY_CURRENT_USER\`key`.
class RegistryPlacementStore final : public WindowPlacementStore {
 public:
  static constexpr wchar_t kProgramKey[] = L"Software\\Tolvane";

  explicit RegistryPlacementStore(std::wstring key = kProgramKey) : key_(std::move(key)) {}
  std::optional<SavedPlacement> Load() const override;
  void Save(const SavedPlacement& placement) override;

 private:
  std::wstring key_;
};

}  // namespace tolvane
