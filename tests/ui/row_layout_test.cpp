// The mod row's click and cursor zones against the boxes it is drawn in, at
// the scales where rounding could part them.

#include "ui/mod_list/row_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/win32/scaled_length.h"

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
    const RowLayout layout(row, scale, SIZE{S(30), S(10)});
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
    // a word narrower than the box leaves the box's columns and the margin
    // beyond it as the zone, the band S(30) high from the box's top.
    EXPECT_EQ(link.right, row.right - S(10));
    EXPECT_EQ(link.left, link.right - S(40));
    const auto inLink = [&](POINT p) { return layout.InLinkZone(p); };
    const Columns columns = ZoneColumns(row, link.top, inLink);
    EXPECT_EQ(columns.first, link.left);
    EXPECT_EQ(columns.last, row.right - 1);
    const Columns linkBand = ZoneRows(row, row.right - 1, inLink);
    EXPECT_EQ(linkBand.first, link.top);
    EXPECT_EQ(linkBand.last, link.top + S(30) - 1);
    EXPECT_LT(layout.WordTop(), linkBand.last);

    // Text lies between the glyph and the link.
    EXPECT_EQ(layout.TextArea().left, glyph.right + S(10));
    EXPECT_EQ(layout.TextArea().right, link.right);
    EXPECT_LE(layout.ReadmeTextArea().right, link.left);
  }
}

// A substituted face draws the word wider and taller than the box it was
// made for: every pixel of the word is still the link.
TEST(RowLayoutTest, TheWholeWordIsTheLink) {
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    const auto S = [scale](int pixels) { return Scaled(pixels, scale); };
    const RECT row{0, 0, 500, S(61)};
    const SIZE word{S(40) + S(14), S(16)};
    const RowLayout layout(row, scale, word);
    const RECT& link = layout.LinkBox();
    const RECT drawn{(link.left + link.right - word.cx) / 2, layout.WordTop(),
                     (link.left + link.right - word.cx) / 2 + word.cx, layout.WordTop() + word.cy};
    for (const POINT corner : {POINT{drawn.left, drawn.top}, POINT{drawn.right - 1, drawn.top},
                               POINT{drawn.left, drawn.bottom - 1}, POINT{drawn.right - 1, drawn.bottom - 1}}) {
      EXPECT_TRUE(layout.InLinkZone(corner)) << corner.x << "," << corner.y;
    }
    EXPECT_FALSE(layout.InLinkZone({drawn.left - 1, drawn.top}));
    EXPECT_FALSE(layout.InLinkZone({drawn.left, drawn.bottom}));
    EXPECT_FALSE(layout.InLinkZone({drawn.left, link.top - 1}));
  }
}

}  // namespace
}  // namespace tolvane
