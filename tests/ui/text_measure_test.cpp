// A description's height measured on a prefix against the same measure of
// its whole text (up to the drawn text limit), in the dialog's own
// description font at 96 and 144 DPI.

#include "ui/mod_list/text_measure.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "ui/drawing/dpi_resources.h"
#include "ui/mod_list/measure_dc.h"

namespace tolvane {
namespace {

// The two flag sets a description is drawn with: the measuring one breaks lines as an edit control
// does and ends with an ellipsis, the painting one puts the ellipsis at a word. Every case is
// checked under both.
constexpr UINT kMeasuredLayout = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
constexpr UINT kPaintedLayout = DT_WORDBREAK | DT_WORD_ELLIPSIS;

// The measure done the long way: the whole text wrapped, at most four of
// its lines.
int FullHeight(HDC dc, const std::wstring& text, RECT area, UINT wrapping) {
  // Only the first kDrawnTextLimit characters take part, so a text of 10,000 characters is
  // measured as its first kDrawnTextLimit; std::min keeps shorter texts whole, and the cast fits
  // DrawTextW's int count.
  const int length = static_cast<int>(std::min(text.size(), kDrawnTextLimit));
  RECT single = area;
  // DT_CALCRECT with DT_SINGLELINE returns the height of one line. It works on its own copy so
  // that `area` keeps its width for the wrapped measure below.
  const int line = DrawTextW(dc, text.c_str(), length, &single, DT_CALCRECT | DT_SINGLELINE);
  const int wrapped = DrawTextW(dc, text.c_str(), length, &area, DT_CALCRECT | wrapping);
  // The wrapped height is capped at kDescriptionLines lines: with four lines of 16 pixels, a
  // five-line text gives 64, not 80.
  return std::min(wrapped, kDescriptionLines * line);
}

// The line count is the wrapped height divided by one line's height. The whole text is measured
// here (count -1), with no limit, and each call gets its own rectangle because DT_CALCRECT
// rewrites it.
int LinesOf(HDC dc, const std::wstring& text, const RECT& area) {
  RECT copy = area;
  RECT single = area;
  return DrawTextW(dc, text.c_str(), -1, &copy, DT_CALCRECT | kMeasuredLayout) /
         DrawTextW(dc, text.c_str(), -1, &single, DT_CALCRECT | DT_SINGLELINE);
}

// The shortest run of words that wraps to `lines` lines in `area`.
std::wstring WordsFilling(HDC dc, const RECT& area, int lines) {
  // It grows by a three-word phrase until the text wraps to at least `lines` lines, so the result
  // is the first such length, which can pass `lines` where one phrase adds two lines.
  std::wstring text = L"Lanterns";
  while (LinesOf(dc, text, area) < lines) text += L" along the quay";
  return text;
}

// The pieces are joined and then cut to exactly `length`, so the 2,047, 2,048 and 2,049 cases fall
// on either side of the limit whatever the piece's length.
std::wstring Repeated(const std::wstring& piece, std::size_t length) {
  std::wstring text;
  while (text.size() < length) text += piece;
  text.resize(length);
  return text;
}

struct Description {
  const char* name;
  std::wstring text;
};

// The list is rebuilt for each font and width, because the line-filling cases are measured in that
// font at that width.
std::vector<Description> Descriptions(HDC dc, const RECT& area) {
  const std::wstring prose = L"Ships that dock after dark now find their berth by the light of the lamps. ";
  return {
      {"short", L"Short."},
      {"three lines", WordsFilling(dc, area, 3)},
      {"exactly four lines", WordsFilling(dc, area, 4)},
      {"five lines", WordsFilling(dc, area, 5)},
      {"one long word", std::wstring(3000, L'x')},
      {"a long word after a short one", L"A " + std::wstring(2100, L'm') + L" end"},
      {"CJK without spaces", Repeated(L"\u6F22\u5B57\u4EEE\u540D\u4EA4\u3058\u308A\u6587", 2500)},
      {"tabs and line breaks", Repeated(L"a\tb\t\tc\r\n", 600)},
      {"blank lines, then text", L"\n\n\n" + prose},
      {"line breaks after a long first line", prose + prose + L"\n\n\n\nlast"},
      {"trailing spaces", prose + std::wstring(3000, L' ')},
      {"no-break spaces", Repeated(L"word\u00A0", 2500)},
      {"surrogate pairs and combining marks", Repeated(L"\U0001F600 e\u0301 ", 2500)},
      {"spaces before the limit, text after", std::wstring(2040, L' ') + prose},
      {"2,047 characters", Repeated(prose, 2047)},
      {"2,048 characters", Repeated(prose, 2048)},
      {"2,049 characters", Repeated(prose, 2049)},
      {"10,000 characters", Repeated(prose, 10000)},
  };
}

TEST(TextMeasureTest, PrefixMeasureEqualsTheWholeTextMeasure) {
  for (const double scale : {1.0, 1.5}) {
    const DpiResources dpi = MakeDpiResources(scale);
    ASSERT_TRUE(dpi.textFont);
    const MeasureDc dc(nullptr, dpi.textFont.get());
    ASSERT_TRUE(dc);
    // Narrow and wide rectangles, and the row's own at the dialog's size.
    for (const int width : {30, 157, 433, 1000}) {
      // The top and bottom are 0 because DT_CALCRECT sets the bottom. The left edge is offset by a
      // scaled 40, while the width stays in unscaled pixels.
      const RECT area{dpi.S(40), 0, dpi.S(40) + width, 0};
      for (const Description& description : Descriptions(dc.get(), area)) {
        for (const UINT wrapping : {kMeasuredLayout, kPaintedLayout}) {
          SCOPED_TRACE(::testing::Message() << description.name << ", scale " << scale << ", width " << width
                                            << ", layout " << std::hex << wrapping);
          // The prefix measure must give the same height as the whole text wrapped and capped by
          // FullHeight.
          EXPECT_EQ(DescriptionHeight(dc.get(), description.text, area, wrapping),
                    FullHeight(dc.get(), description.text, area, wrapping));
        }
      }
    }
  }
}

}  // namespace
}  // namespace tolvane
