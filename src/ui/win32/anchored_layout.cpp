/*
 * Keeps each dialog control's template place in dialog units and rebuilds it at the dialog's
 * current font. Capture converts the control rectangles and the client size to units once. Apply
 * and MinimumWindowSize convert them back with base units measured again at each call. Apply adds
 * the client area's growth over the template to each control's position or size, as its anchor
 * says. Capture must come first: before it, Apply does nothing and MinimumWindowSize gives
 * nullopt.
 */
#include "ui/win32/anchored_layout.h"

#include <algorithm>

namespace tolvane {
namespace {

// Pixels per 4 horizontal and per 8 vertical dialog units, from the
// dialog's font as it is now.
SIZE BaseUnits(HWND dialog) {
  // MapDialogRect converts 4 by 8 units, so the base keeps the system's own rounding. Both values
  // are clamped to at least 1, so the divisions below never divide by zero.
  RECT base{0, 0, 4, 8};
  MapDialogRect(dialog, &base);
  return {std::max<LONG>(base.right, 1), std::max<LONG>(base.bottom, 1)};
}

int ToPixelsX(int units, SIZE base) { return MulDiv(units, base.cx, 4); }
int ToPixelsY(int units, SIZE base) { return MulDiv(units, base.cy, 8); }

// The inverse of the system's conversion: exact while a dialog unit is
// wider than half a pixel, which every dialog font is.
int ToUnitsX(int pixels, SIZE base) { return MulDiv(pixels, 4, base.cx); }
int ToUnitsY(int pixels, SIZE base) { return MulDiv(pixels, 8, base.cy); }

SIZE ClientSize(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  return {client.right, client.bottom};
}

}  // namespace

void AnchoredLayout::Capture(HWND dialog, const AnchoredControl* controls, std::size_t count) {
  const SIZE base = BaseUnits(dialog);
  const SIZE client = ClientSize(dialog);
  // For example, a 400 by 300 pixel client with a base of 7 by 16 is stored as 229 by 150 units.
  // MulDiv rounds 228.57 up to 229.
  clientUnits_ = {ToUnitsX(client.cx, base), ToUnitsY(client.cy, base)};
  controls_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const AnchoredControl& control = controls[i];
    const HWND window = GetDlgItem(dialog, control.id);
    if (window == nullptr) continue;
    RECT at{};
    GetWindowRect(window, &at);
    // Maps from screen to dialog client coordinates. The RECT's two corner points are mapped
    // together.
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&at), 2);
    const Box units{ToUnitsX(at.left, base), ToUnitsY(at.top, base), ToUnitsX(at.right - at.left, base),
                    ToUnitsY(at.bottom - at.top, base)};
    controls_.push_back({control.id, control.anchor, units});
  }
}

void AnchoredLayout::Apply(HWND dialog) const {
  if (controls_.empty()) return;
  const SIZE base = BaseUnits(dialog);
  const SIZE client = ClientSize(dialog);
  // Only growth over the template counts. A smaller client area gives 0, so the controls keep the
  // template's places.
  const int dx = std::max(0, static_cast<int>(client.cx) - ToPixelsX(clientUnits_.cx, base));
  const int dy = std::max(0, static_cast<int>(client.cy) - ToPixelsY(clientUnits_.cy, base));
  // Sized for every control, so all the moves happen as one batch. If any call returns null, the
  // later moves are skipped and so is EndDeferWindowPos.
  HDWP moves = BeginDeferWindowPos(static_cast<int>(controls_.size()));
  for (const Placed& control : controls_) {
    const HWND window = GetDlgItem(dialog, control.id);
    if (window == nullptr || moves == nullptr) continue;
    const Anchor& anchor = control.anchor;
    const int x = ToPixelsX(control.units.x, base) + (anchor.moveX ? dx : 0);
    const int y = ToPixelsY(control.units.y, base) + (anchor.moveY ? dy : 0);
    const int cx = ToPixelsX(control.units.cx, base) + (anchor.growX ? dx : 0);
    const int cy = ToPixelsY(control.units.cy, base) + (anchor.growY ? dy : 0);
    // Copied bits left a control's old picture showing where it stood
    // under Wine: every moved control paints itself anew.
    moves = DeferWindowPos(moves, window, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  }
  if (moves != nullptr) EndDeferWindowPos(moves);
}

std::optional<SIZE> AnchoredLayout::MinimumWindowSize(HWND dialog) const {
  if (controls_.empty() || IsIconic(dialog)) return std::nullopt;
  RECT window{};
  GetWindowRect(dialog, &window);
  const SIZE client = ClientSize(dialog);
  const SIZE base = BaseUnits(dialog);
  const int frameX = (window.right - window.left) - client.cx;
  const int frameY = (window.bottom - window.top) - client.cy;
  // The frame is measured now, so the minimum follows the current DPI and window style. For
  // example, 229 units at a base of 7 gives 401 pixels, and a 16-pixel frame makes 417.
  return SIZE{ToPixelsX(clientUnits_.cx, base) + frameX, ToPixelsY(clientUnits_.cy, base) + frameY};
}

}  // namespace tolvane
