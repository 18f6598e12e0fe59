#pragma once

// When the mod list's rows must be measured again after the window's size
// changed. Measuring every row reads every readme (about a second at 5,000
// mods), so a drag measures once, when it ends, and any other change
// (maximise, restore, a snap) at once; and only when the list's window
// width differs from the one the rows were last measured at. Its window
// width, not its client width: a scroll bar that comes or goes with the new
// heights changes the client width and would ask for yet another measure.

#include <optional>

namespace tolvane {

class RowMeasureWatch {
 public:
  // Rows were measured while the list was `width` pixels wide.
  void Measured(int width) { measuredWidth_ = width; }

  // A DPI change is being handled: every row will be measured anew with the
  // new fonts, so no size change until then asks for it.
  void SetRebuildPending(bool pending) { rebuildPending_ = pending; }

  void EnterSizeMove() { inSizeMove_ = true; }
  // The end of a drag, with the list now `width` pixels wide: true when the
  // rows must be measured again.
  bool ExitSizeMove(int width) {
    inSizeMove_ = false;
    return Differs(width);
  }
  // A size change: true when the rows must be measured again now.
  bool Resized(int width) const { return !inSizeMove_ && Differs(width); }

 private:
  bool Differs(int width) const { return !rebuildPending_ && measuredWidth_ && *measuredWidth_ != width; }

  std::optional<int> measuredWidth_;
  bool inSizeMove_ = false;
  bool rebuildPending_ = false;
};

}  // namespace tolvane
