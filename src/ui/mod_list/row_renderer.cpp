#include "ui/mod_list/row_renderer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "library/mod_catalog.h"
#include "library/readme_reader.h"
#include "ui/win32/fill_rect_alpha.h"
#include "ui/win32/handles.h"
#include "ui/mod_list/list_glyphs.h"
#include "ui/mod_list/row_layout.h"
#include "ui/mod_list/text_measure.h"

namespace tolvane {
namespace {

constexpr UINT kDescriptionLayout = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
constexpr UINT kPaintedDescriptionHeight = DT_WORDBREAK | DT_WORD_ELLIPSIS;
// A name too long for its row ends in "..." rather than in a cut letter.
constexpr UINT kNameLayout = DT_SINGLELINE | DT_END_ELLIPSIS;

void DrawTextIn(HDC dc, HFONT font, std::wstring_view text, RECT rect, UINT format) {
  const win32::SelectGuard select(dc, font);
  DrawLimitedText(dc, text, &rect, format);
}

int TextHeightIn(HDC dc, HFONT font, std::wstring_view text, const RECT& area, UINT format) {
  const win32::SelectGuard select(dc, font);
  return TextHeight(dc, text, area, format);
}

int DescriptionHeightIn(HDC dc, HFONT font, std::wstring_view description, const RECT& area, UINT wrapping) {
  const win32::SelectGuard select(dc, font);
  return DescriptionHeight(dc, description, area, wrapping);
}

struct RowColours {
  COLORREF background;
  COLORREF text;
};

RowColours ColoursOf(bool selected) {
  if (selected) return {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
  return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
}

// The link glyph at the top of its box and the word "Readme" below it.
void DrawReadmeLink(HDC dc, const DpiResources& dpi, const RowLayout& layout) {
  DrawListGlyph(dc, dpi.glyphFont.get(), ListGlyph::kReadmeLink, layout.LinkBox(), DT_SINGLELINE | DT_CENTER,
                dpi.scale);
  RECT word = layout.LinkBox();
  word.top = layout.WordTop();
  // Not clipped to the box: a substituted face wider than the one the box
  // was made for (Wine has no "Segoe UI") still shows the whole word.
  DrawTextIn(dc, dpi.smallFont.get(), kReadmeWord, word, DT_SINGLELINE | DT_CENTER | DT_NOCLIP);
}

// The readme's name alone, centred; or the name over at most four lines of
// description, the block centred above the row's bottom margin and the
// description toned towards the background.
void DrawReadmeText(HDC dc, const DpiResources& dpi, const ModReadmeInfo& readme, const RECT& area,
                    COLORREF background) {
  if (readme.description.empty()) {
    DrawTextIn(dc, dpi.titleFont.get(), readme.name, area, kNameLayout | DT_VCENTER);
    return;
  }
  const int nameHeight = TextHeightIn(dc, dpi.titleFont.get(), readme.name, area, DT_SINGLELINE) + dpi.S(1);
  const int descriptionHeight =
      DescriptionHeightIn(dc, dpi.textFont.get(), readme.description, area, kPaintedDescriptionHeight);
  RECT block = area;
  block.bottom = area.bottom - dpi.S(5);
  block.top = std::max(area.top, area.top + (block.bottom - area.top - descriptionHeight - nameHeight) / 2);
  DrawTextIn(dc, dpi.titleFont.get(), readme.name, block, kNameLayout);
  block.top += nameHeight;
  DrawTextIn(dc, dpi.textFont.get(), readme.description, block, kDescriptionLayout);
  FillRectAlpha(dc, &block, background, 32);
}

// A dotted frame in the row's text colour: DrawFocusRect's inverted dots
// vanish on the highlight.
void DrawFocusFrame(HDC dc, const RECT& rect, COLORREF colour) {
  const LOGBRUSH brush{BS_SOLID, colour, 0};
  const win32::PenHandle pen(ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr));
  if (!pen) return;
  const win32::SelectGuard selectPen(dc, pen.get());
  const win32::SelectGuard selectBrush(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

// The row the keys act on, while the list has the keyboard focus, unless the
// system hides focus cues until the keyboard is used.
bool ShowsFocus(const DRAWITEMSTRUCT& item) {
  if ((item.itemState & ODS_FOCUS) == 0) return false;
  return (SendMessageW(item.hwndItem, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

}  // namespace

// The list and the catalog both: a row being added is in the catalog
// before the list counts it, and a paint may come between a rebuild's
// emptying of the list and its new catalog.
bool RowRenderer::IsRow(UINT itemId) const {
  return itemId < static_cast<UINT>(std::max(0, std::min(list_.GetCount(), catalog_.Count())));
}

// A fill's rows share one device context and one reading of the list's
// width.
void RowRenderer::BeginFill() {
  fillDc_.emplace(Owner(), dpi_.textFont.get());
  fillWidth_ = ListWidth();
}

void RowRenderer::EndFill() {
  fillDc_.reset();
  fillWidth_.reset();
}

int RowRenderer::ListWidth() const {
  RECT window{};
  GetWindowRect(list_.GetSafeHwnd(), &window);
  return window.right - window.left;
}

HWND RowRenderer::Owner() const { return GetParent(list_.GetSafeHwnd()); }

// The kept heights start afresh for a new rebuild, width or scale.
UINT& RowRenderer::KeptHeightOf(int allRow) const {
  const int width = fillWidth_ ? *fillWidth_ : ListWidth();
  if (kept_.revision != catalog_.Revision() || kept_.width != width || kept_.scale != dpi_.scale) {
    kept_ = {catalog_.Revision(), width, dpi_.scale, std::vector<UINT>(catalog_.AllRows().size(), 0)};
  }
  return kept_.heights[static_cast<std::size_t>(allRow)];
}

// A row is measured as it is added; its item data is not set yet, but the
// catalog has the row.
void RowRenderer::Measure(MEASUREITEMSTRUCT& item) const {
  const int allRow = catalog_.AllRowOf(static_cast<int>(item.itemID));
  if (allRow < 0) return;
  UINT& kept = KeptHeightOf(allRow);
  if (kept == 0) kept = MeasuredHeight(catalog_.AllRows()[static_cast<std::size_t>(allRow)]);
  if (kept != 0) item.itemHeight = kept;
}

// A rebuild's rows share its device context, the description's font
// selected; 0 when the row cannot be measured now.
UINT RowRenderer::MeasuredHeight(const CatalogRow& row) const {
  std::optional<MeasureDc> ownDc;
  const MeasureDc& dc = fillDc_ ? *fillDc_ : ownDc.emplace(Owner(), dpi_.textFont.get());
  if (!dc) return 0;
  ++measured_;
  RECT area{};
  GetClientRect(list_.GetSafeHwnd(), &area);
  area.left += dpi_.S(40);
  if (row.readme.name.empty() || row.readme.description.empty()) return static_cast<UINT>(dpi_.S(45));
  area.right -= dpi_.S(55);
  const int title = TextHeightIn(dc.get(), dpi_.titleFont.get(), row.readme.name, area, DT_SINGLELINE) + dpi_.S(1);
  const int description = DescriptionHeight(dc.get(), row.readme.description, area, kDescriptionLayout);
  return static_cast<UINT>(std::max(dpi_.S(56), title + dpi_.S(10) + description));
}

ModReadmeInfo RowRenderer::ReadmeOf(int row) const {
  const CatalogRow* found = catalog_.Row(row);
  return found != nullptr ? found->readme : ModReadmeInfo{};
}

bool RowRenderer::Draw(const DRAWITEMSTRUCT& item, bool selected) const {
  // Composed off screen and copied in one step, so that the row never
  // shows half drawn.
  const win32::CanvasDrawing canvas(canvas_, item.hDC, item.rcItem);
  const HDC dc = canvas.dc();
  SetBkMode(dc, TRANSPARENT);
  const RowColours colours = ColoursOf(selected);
  SetDCBrushColor(dc, colours.background);
  FillRect(dc, &item.rcItem, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetTextColor(dc, colours.text);

  const RowLayout layout(item.rcItem, dpi_.scale, dpi_.readmeWord);
  const CatalogRow& row = *catalog_.Row(static_cast<int>(item.itemID));
  const bool active = row.mod.state == kModActive;
  DrawListGlyph(dc, dpi_.glyphFont.get(), active ? ListGlyph::kCheckedBox : ListGlyph::kEmptyBox, layout.GlyphBox(),
                DT_SINGLELINE | DT_VCENTER | DT_CENTER, dpi_.scale);

  const ModReadmeInfo& readme = row.readme;
  const bool link = selected && !readme.name.empty();
  if (readme.name.empty()) {
    DrawTextIn(dc, dpi_.titleFont.get(), row.mod.name, layout.TextArea(), kNameLayout | DT_VCENTER);
  } else {
    if (link) DrawReadmeLink(dc, dpi_, layout);
    DrawReadmeText(dc, dpi_, readme, layout.ReadmeTextArea(), colours.background);
  }
  if (!::IsWindowEnabled(item.hwndItem)) FillRectAlpha(dc, &item.rcItem, GetSysColor(COLOR_WINDOW), 128);
  if (ShowsFocus(item)) DrawFocusFrame(dc, item.rcItem, colours.text);
  return link;
}

}  // namespace tolvane
