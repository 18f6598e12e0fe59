#pragma once

// A top-level window's size and place: centred on its monitor's work area,
// and kept from one run to the next (put back where a store says it was,
// followed while it lives, handed to the store when it goes).

#include <windows.h>

#include <optional>
#include <string>

namespace tolvane {

// The top-left corner that centres a window of `size` in `area`, kept
// inside it when the window is smaller.
POINT CenteredOrigin(const RECT& area, SIZE size);

// Centres `window` on the work area of the monitor it is (mostly) on.
void CenterOnWorkArea(HWND window);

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

class WindowPlacementKeeper {
 public:
  // Places `window`, before it shows, as `store` last saw it: on the
  // monitor that holds most of the saved rectangle (the nearest one when
  // that monitor is gone), its size scaled from the saved DPI to that
  // monitor's, inside the monitor's work area. Nothing happens when the
  // store holds no placement.
  void Restore(HWND window, const WindowPlacementStore& store);

  // Once the window has first shown: maximised if it was. A modal dialog is
  // shown normal when its loop first runs idle, which would undo a
  // maximise made before.
  void Shown(HWND window);

  // On every WM_WINDOWPOSCHANGED: the rectangle the window has while it is
  // neither minimised nor maximised, and whether it is maximised (a window
  // minimised from maximised still counts as maximised).
  void Follow(HWND window);

  // Hands the placement followed to `store`; nothing before the first Follow.
  void Save(WindowPlacementStore& store) const;

 private:
  std::optional<RECT> normal_;
  bool maximized_ = false;
  bool maximizeWhenShown_ = false;
};

// `rect`'s size scaled from `fromDpi` to `toDpi` about its top-left corner,
// then moved (and cut down, if larger) to lie inside `area`.
RECT PlacedInArea(RECT rect, UINT fromDpi, UINT toDpi, const RECT& area);

}  // namespace tolvane
