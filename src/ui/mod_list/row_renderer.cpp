#include "ui/mod_list/row_renderer.h"

#include <uxtheme.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "library/mod_catalog.h"
#include "library/readme_reader.h"
#include "ui/fill_rect_alpha.h"
#include "ui/gdi_handles.h"
#include "ui/mod_list/list_glyphs.h"
#include "ui/mod_list/row_layout.h"

namespace tolvane {
namespace {

// One line of a name and four of a description never show more than this,
// and DrawTextW's time grows with the text (minutes for a readme of a few
// megabytes without tags, whose whole text is name and description).
constexpr std::size_t kDrawnTextLimit = 2048;

constexpr UINT kDescriptionLayout = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
constexpr UINT kPaintedDescriptionHeight = DT_WORDBREAK | DT_WORD_ELLIPSIS;
constexpr int kDescriptionLines = 4;

int DrawText(HDC dc, std::wstring_view text, RECT* rect, UINT format) {
  const int length = static_cast<int>(std::min(text.size(), kDrawnTextLimit));
  return DrawTextW(dc, text.data(), length, rect, format);
}

void DrawTextIn(HDC dc, HFONT font, std::wstring_view text, RECT rect, UINT format) {
  const win32::SelectGuard select(dc, font);
  DrawText(dc, text, &rect, format);
}

// The height DrawTextW gives for `text` laid out in a copy of `area`.
int TextHeight(HDC dc, HFONT font, std::wstring_view text, RECT area, UINT format) {
  const win32::SelectGuard select(dc, font);
  return DrawText(dc, text, &area, format | DT_CALCRECT);
}

// The wrapped height, at most four lines.
int DescriptionHeight(HDC dc, HFONT font, std::wstring_view description, const RECT& area, UINT wrapping) {
  const int wrapped = TextHeight(dc, font, description, area, wrapping);
  const int line = TextHeight(dc, font, description, area, DT_SINGLELINE);
  return std::min(wrapped, kDescriptionLines * line);
}

ModReadmeInfo ReadReadmeOf(const KnownFolders& folders, const ModEntry& mod) {
  const std::optional<std::wstring> folder = ModFolderPath(folders, mod);
  return folder ? ReadModReadme(*folder) : ModReadmeInfo{};
}

// Each row is composed off screen and copied in one step when this ends;
// without a buffer it is drawn straight onto the list.
struct PaintBufferTraits {
  using Handle = HPAINTBUFFER;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle handle) noexcept { EndBufferedPaint(handle, TRUE); }
};

class RowBuffer {
 public:
  RowBuffer(HDC target, const RECT& row)
      : buffer_(BeginBufferedPaint(target, &row, BPBF_TOPDOWNDIB, nullptr, &dc_)) {
    if (!buffer_) dc_ = target;
  }
  HDC dc() const { return dc_; }

 private:
  HDC dc_ = nullptr;
  UniqueHandle<PaintBufferTraits> buffer_;
};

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
  DrawTextIn(dc, dpi.smallFont.get(), L"Readme", word, DT_SINGLELINE | DT_CENTER | DT_NOCLIP);
}

// The readme's name alone, centred; or the name over at most four lines of
// description, the block centred above the row's bottom margin and the
// description toned towards the background.
void DrawReadmeText(HDC dc, const DpiResources& dpi, const ModReadmeInfo& readme, const RECT& area,
                    COLORREF background) {
  if (readme.description.empty()) {
    DrawTextIn(dc, dpi.titleFont.get(), readme.name, area, DT_SINGLELINE | DT_VCENTER);
    return;
  }
  const int nameHeight = TextHeight(dc, dpi.titleFont.get(), readme.name, area, DT_SINGLELINE) + dpi.S(1);
  const int descriptionHeight =
      DescriptionHeight(dc, dpi.textFont.get(), readme.description, area, kPaintedDescriptionHeight);
  RECT block = area;
  block.bottom = area.bottom - dpi.S(5);
  block.top = std::max(area.top, area.top + (block.bottom - area.top - descriptionHeight - nameHeight) / 2);
  DrawTextIn(dc, dpi.titleFont.get(), readme.name, block, DT_SINGLELINE);
  block.top += nameHeight;
  DrawTextIn(dc, dpi.textFont.get(), readme.description, block, kDescriptionLayout);
  FillRectAlpha(dc, &block, background, 32);
}

// The row the keys act on, while the list has the keyboard focus, unless the
// system hides focus cues until the keyboard is used.
bool ShowsFocus(const DRAWITEMSTRUCT& item) {
  if ((item.itemState & ODS_FOCUS) == 0) return false;
  return (SendMessageW(item.hwndItem, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0;
}

}  // namespace

bool RowRenderer::IsRow(UINT itemId) const { return itemId < static_cast<UINT>(std::max(0, list_.GetCount())); }

// The row is measured when it is added; its item data is not set yet, so
// the readme is looked for in Mods and then in inactivemods.
void RowRenderer::Measure(MEASUREITEMSTRUCT& item) const {
  if (!IsRow(item.itemID)) return;
  const win32::WindowDc dc = win32::GetWindowDc(GetParent(list_.GetSafeHwnd()));
  if (!dc) return;
  RECT area{};
  GetClientRect(list_.GetSafeHwnd(), &area);
  area.left += dpi_.S(40);
  const std::wstring folderName = list_.GetText(static_cast<int>(item.itemID));
  ModReadmeInfo readme = ReadReadmeOf(folders_, {folderName, kModActive});
  if (readme.name.empty()) readme = ReadReadmeOf(folders_, {folderName, kModInactive});
  item.itemHeight = dpi_.S(45);
  if (readme.name.empty() || readme.description.empty()) return;
  area.right -= dpi_.S(55);
  const HDC hdc = dc.get().dc;
  const int title = TextHeight(hdc, dpi_.titleFont.get(), folderName, area, DT_SINGLELINE) + dpi_.S(1);
  const int description = DescriptionHeight(hdc, dpi_.textFont.get(), readme.description, area, kDescriptionLayout);
  item.itemHeight = static_cast<UINT>(std::max(dpi_.S(56), title + dpi_.S(10) + description));
}

ModReadmeInfo RowRenderer::ReadmeOf(int row) const {
  return ReadReadmeOf(folders_, {list_.GetText(row), list_.GetItemData(row)});
}

bool RowRenderer::Draw(const DRAWITEMSTRUCT& item, bool selected) const {
  const RowBuffer buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.dc();
  SetBkMode(dc, TRANSPARENT);
  const RowColours colours = ColoursOf(selected);
  FillRectAlpha(dc, &item.rcItem, colours.background, 255);
  SetTextColor(dc, colours.text);

  const RowLayout layout(item.rcItem, dpi_.scale);
  const int row = static_cast<int>(item.itemID);
  const ModEntry mod{list_.GetText(row), list_.GetItemData(row)};
  const bool active = mod.state == kModActive;
  DrawListGlyph(dc, dpi_.glyphFont.get(), active ? ListGlyph::kCheckedBox : ListGlyph::kEmptyBox, layout.GlyphBox(),
                DT_SINGLELINE | DT_VCENTER | DT_CENTER, dpi_.scale);

  const ModReadmeInfo readme = ReadReadmeOf(folders_, mod);
  const bool link = selected && !readme.name.empty();
  if (readme.name.empty()) {
    DrawTextIn(dc, dpi_.titleFont.get(), mod.name, layout.TextArea(), DT_SINGLELINE | DT_VCENTER);
  } else {
    if (link) DrawReadmeLink(dc, dpi_, layout);
    DrawReadmeText(dc, dpi_, readme, layout.ReadmeTextArea(), colours.background);
  }
  if (!::IsWindowEnabled(item.hwndItem)) FillRectAlpha(dc, &item.rcItem, GetSysColor(COLOR_WINDOW), 128);
  if (ShowsFocus(item)) DrawFocusRect(dc, &item.rcItem);
  return link;
}

}  // namespace tolvane
