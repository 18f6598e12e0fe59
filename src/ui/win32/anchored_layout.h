#pragma once

// A resizable dialog's layout: each control keeps its place from the
// template and follows the growth of the client area beyond the template's
// size as its anchor says. Places are kept in dialog units, so the layout
// holds at whatever DPI the dialog's font has been made for.

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace tolvane {

// How a control follows the growth of the client area: its left (top) edge
// moves with it, or its width (height) grows with it.
struct Anchor {
  bool moveX = false;
  bool growX = false;
  bool moveY = false;
  bool growY = false;
};

inline constexpr Anchor kStays{};
inline constexpr Anchor kFollowsRight{true, false, false, false};
inline constexpr Anchor kFollowsBottom{false, false, true, false};
inline constexpr Anchor kFollowsCorner{true, false, true, false};
inline constexpr Anchor kGrowsBothWays{false, true, false, true};
inline constexpr Anchor kGrowsAcross{false, true, false, false};

struct AnchoredControl {
  int id;
  Anchor anchor;
};

class AnchoredLayout {
 public:
  // Takes each listed control's place, and the client size, from `dialog`
  // as the system made it from its template: before anything resizes it.
  // Controls not listed, or not there, stay where they are.
  template <std::size_t N>
  void Capture(HWND dialog, const AnchoredControl (&controls)[N]) {
    Capture(dialog, controls, N);
  }

  // Places the controls for the dialog's client area. A client area smaller
  // than the template's (a screen too small) places them as the template.
  void Apply(HWND dialog) const;

  // The outer size of the window whose client area is the template's at the
  // dialog's current font and frame. None before Capture, or while the
  // window is minimised (its frame cannot be measured then).
  std::optional<SIZE> MinimumWindowSize(HWND dialog) const;

 private:
  // A position and a size, each converted on its own as the system does.
  struct Box {
    int x, y, cx, cy;
  };
  struct Placed {
    int id;
    Anchor anchor;
    Box units;
  };
  void Capture(HWND dialog, const AnchoredControl* controls, std::size_t count);

  std::vector<Placed> controls_;
  SIZE clientUnits_{};
};

}  // namespace tolvane
