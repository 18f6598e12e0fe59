#include "ui/mod_list/row_layout.h"

#include "ui/scaled_length.h"

namespace tolvane {
namespace {

// The top of a band `height` high centred in the row, halving toward zero.
int CentredBandTop(const RECT& row, int height) { return row.top + (row.bottom - row.top - height) / 2; }

}  // namespace

RowLayout::RowLayout(const RECT& row, double scale) : scale_(scale), row_(row) {
  const auto S = [scale](int pixels) { return Scaled(pixels, scale); };
  glyphBox_ = {row.left + S(10), row.top, row.left + S(30), row.bottom};
  textArea_ = {glyphBox_.right + S(10), row.top, row.right - S(10), row.bottom};
  readmeTextArea_ = {textArea_.left, row.top, textArea_.right - S(45), row.bottom};
  linkBandHeight_ = S(30);
  linkBox_ = {textArea_.right - S(40), CentredBandTop(row, linkBandHeight_), textArea_.right, row.bottom};
  wordTop_ = linkBox_.top + S(19);
  checkBandHeight_ = S(20);
  checkBandTop_ = CentredBandTop(row, checkBandHeight_);
}

bool RowLayout::InBand(int y, int top, int height) const { return top <= y && y < top + height; }

bool RowLayout::InCheckBoxZone(POINT point) const {
  return point.x < 40.0 * scale_ && InBand(point.y, checkBandTop_, checkBandHeight_);
}

bool RowLayout::InLinkClickZone(POINT point) const {
  return point.x >= 40.0 * scale_ && point.x > row_.right - Scaled(40, scale_) &&
         InBand(point.y, linkBox_.top, linkBandHeight_);
}

bool RowLayout::InLinkCursorZone(POINT point) const {
  return point.x > row_.right - 40.0 * scale_ && InBand(point.y, linkBox_.top, linkBandHeight_);
}

}  // namespace tolvane
