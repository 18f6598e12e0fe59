#pragma once

// Where a mod row's parts lie, worked out once from the row's rectangle and
// the DPI scale: the boxes the row is drawn in, and the zones a click or the
// pointer is tested against. Drawing and hit-testing both take them from
// here, so the two cannot drift apart.

#include <windows.h>

namespace tolvane {

class RowLayout {
 public:
  // `row` as LB_GETITEMRECT gives it; its right edge is the list's client
  // right edge. `linkWord`: the size of the word "Readme" as drawn under
  // the link glyph.
  RowLayout(const RECT& row, double scale, SIZE linkWord);

  const RECT& Row() const { return row_; }
  // The check-box glyph, centred in this box.
  const RECT& GlyphBox() const { return glyphBox_; }
  // Name and description, or the folder name, right of the glyph.
  const RECT& TextArea() const { return textArea_; }
  // The readme's name and description: the text area less the link's room.
  const RECT& ReadmeTextArea() const { return readmeTextArea_; }
  // The link glyph at the top of this box; the word "Readme" in the part
  // below WordTop().
  const RECT& LinkBox() const { return linkBox_; }
  int WordTop() const { return wordTop_; }

  // A release here switches the row's mod: left of the exact product
  // 40 x scale, in a band S(20) high centred in the row.
  bool InCheckBoxZone(POINT point) const;
  // The pointer shows the hand here and a release opens the readme: the
  // link's glyph and the whole word below it, from the link box's left (or
  // the word's, when a wider face overhangs it) to the right edge, never
  // in the check box's columns.
  bool InLinkZone(POINT point) const;

 private:
  bool InBand(int y, int top, int height) const;

  double scale_;
  RECT row_;
  RECT glyphBox_;
  RECT textArea_;
  RECT readmeTextArea_;
  RECT linkBox_;
  int wordTop_;
  int checkBandTop_;
  int checkBandHeight_;
  RECT linkZone_;
};

}  // namespace tolvane
