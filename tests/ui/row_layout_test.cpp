// The mod row's click and cursor zones against the boxes it is drawn in, at
// the scales where rounding could part them.

#include "ui/mod_list/row_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/scaled_length.h"

namespace tolvane {
namespace {

struct Columns {
  int first = -1;  // -1: none
  int last = -1;
};

// The columns of `row` at height y where `inZone` holds; they must form one
// run.
template <class Zone>
Columns ZoneColumns(const RECT& row, int y, Zone inZone) {
  Columns columns;
  for (int x = row.left; x < row.right; ++x) {
    if (!inZone(POINT{x, y})) continue;
    if (columns.first == -1) columns.first = x;
    EXPECT_TRUE(columns.last == -1 || columns.last == x - 1) << "zone split at " << x;
    columns.last = x;
  }
  return columns;
}

template <class Zone>
Columns ZoneRows(const RECT& row, int x, Zone inZone) {
  Columns rows;
  for (int y = row.top - 2; y < row.bottom + 2; ++y) {
    if (!inZone(POINT{x, y})) continue;
    if (rows.first == -1) rows.first = y;
    rows.last = y;
  }
  return rows;
}

TEST(RowLayoutTest, ClickZonesAgreeWithTheDrawnBoxes) {
  for (const double scale : {1.0, 110 / 96.0, 1.25, 125 / 96.0, 1.5, 1.75, 2.0}) {
    SCOPED_TRACE(scale);
    const auto S = [scale](int pixels) { return Scaled(pixels, scale); };
    const RECT row{0, 200, 640, 200 + S(61)};
    const RowLayout layout(row, scale);
    const RECT& glyph = layout.GlyphBox();
    const RECT& link = layout.LinkBox();
    const int middle = (row.top + row.bottom) / 2;

    // The check box: every column of its glyph box switches the mod, up to
    // the exact product 40 x scale; a band S(20) high centred in the row.
    const auto inCheckBox = [&](POINT p) { return layout.InCheckBoxZone(p); };
    const Columns check = ZoneColumns(row, middle, inCheckBox);
    EXPECT_EQ(check.first, 0);
    EXPECT_EQ(check.last, static_cast<int>(std::ceil(40 * scale)) - 1);
    EXPECT_LE(check.first, glyph.left);
    EXPECT_GE(check.last, glyph.right - 1);
    const Columns band = ZoneRows(row, (glyph.left + glyph.right) / 2, inCheckBox);
    EXPECT_EQ(band.last - band.first + 1, S(20));
    EXPECT_LE(std::abs((band.first - row.top) - (row.bottom - 1 - band.last)), 1);

    // The link: drawn in a box S(40) wide ending S(10) from the right edge;
    // a click opens it right of R - S(40) (three quarters of the box and the
    // margin beyond it), the hand shows right of R - 40 x scale.
    EXPECT_EQ(link.right, row.right - S(10));
    EXPECT_EQ(link.left, link.right - S(40));
    const auto inLinkClick = [&](POINT p) { return layout.InLinkClickZone(p); };
    const Columns click = ZoneColumns(row, link.top, inLinkClick);
    EXPECT_EQ(click.first, row.right - S(40) + 1);
    EXPECT_EQ(click.last, row.right - 1);
    EXPECT_EQ(click.first - link.left, S(10) + 1);  // the box's first quarter and one column left out
    const Columns cursor = ZoneColumns(row, link.top, [&](POINT p) { return layout.InLinkCursorZone(p); });
    EXPECT_EQ(cursor.first, static_cast<int>(std::floor(row.right - 40 * scale)) + 1);
    EXPECT_EQ(cursor.last, row.right - 1);

    // Vertically both link zones are the band S(30) high from the link box's
    // top, which holds the glyph and the top of the word below it.
    const Columns linkBand = ZoneRows(row, row.right - 1, inLinkClick);
    EXPECT_EQ(linkBand.first, link.top);
    EXPECT_EQ(linkBand.last, link.top + S(30) - 1);
    EXPECT_EQ(ZoneRows(row, row.right - 1, [&](POINT p) { return layout.InLinkCursorZone(p); }).first, link.top);
    EXPECT_LT(layout.WordTop(), linkBand.last);

    // Text lies between the glyph and the link.
    EXPECT_EQ(layout.TextArea().left, glyph.right + S(10));
    EXPECT_EQ(layout.TextArea().right, link.right);
    EXPECT_LE(layout.ReadmeTextArea().right, link.left);
  }
}

}  // namespace
}  // namespace tolvane
