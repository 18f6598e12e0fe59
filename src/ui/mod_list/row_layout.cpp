/*
 * Works out a mod row's drawing boxes and click zones once, from the row rectangle and the DPI
 * scale. The renderer draws in the boxes; the view tests pointer and release points against the
 * zones.
 */
#include "ui/mod_list/row_layout.h"

#include <algorithm>

#include "ui/win32/scaled_length.h"

namespace tolvane {
namespace {

// The top of a band `height` high centred in the row, halving toward zero.
int CentredBandTop(const RECT& row, int height) { return row.top + (row.bottom - row.top - height) / 2; }

}  // namespace

RowLayout::RowLayout(const RECT& row, double scale, SIZE linkWord) : scale_(scale), row_(row) {
  const auto S = [scale](int pixels) { return Scaled(pixels, scale); };
  glyphBox_ = {row.left + S(10), row.top, row.left + S(30), row.bottom};
  textArea_ = {glyphBox_.right + S(10), row.top, row.right - S(10), row.bottom};
  readmeTextArea_ = {textArea_.left, row.top, textArea_.right - S(45), row.bottom};
  // The link box is S(40) wide at the text area's right end, starting where a centred S(30) band
  // would start.
  linkBox_ = {textArea_.right - S(40), CentredBandTop(row, S(30)), textArea_.right, row.bottom};
  wordTop_ = linkBox_.top + S(19);
  checkBandHeight_ = S(20);
  checkBandTop_ = CentredBandTop(row, checkBandHeight_);
  // DT_CENTER puts the word's left edge here, halving toward zero.
  const LONG wordLeft = (linkBox_.left + linkBox_.right - linkWord.cx) / 2;
  // From the box's or the word's left, whichever lies further left, to the row's right edge, and
  // down to the lower of the S(30) band's bottom and the word's bottom.
  linkZone_ = {std::min(linkBox_.left, wordLeft), linkBox_.top, row.right,
               std::max(linkBox_.top + S(30), static_cast<LONG>(wordTop_ + linkWord.cy))};
}

// Half-open: a y equal to top plus height is outside the band.
bool RowLayout::InBand(int y, int top, int height) const { return top <= y && y < top + height; }

bool RowLayout::InCheckBoxZone(POINT point) const {
  // At scale 1.25 the limit is 50.0, so x 49 is in the zone and x 50 is not.
  return point.x < 40.0 * scale_ && InBand(point.y, checkBandTop_, checkBandHeight_);
}

bool RowLayout::InLinkZone(POINT point) const { return point.x >= 40.0 * scale_ && PtInRect(&linkZone_, point); }

}  // namespace tolvane
