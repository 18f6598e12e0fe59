// The mod list's rows: their heights and their drawing. A row's readme is
// read afresh at every measure and every paint; nothing is cached.

#include <windows.h>

#include <uxtheme.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "library/bounded_path.h"
#include "library/game_folder.h"
#include "library/mod_catalog.h"
#include "library/platform/win32_handles.h"
#include "library/readme_reader.h"
#include "ui/fill_rect_alpha.h"
#include "ui/list_glyphs.h"
#include "ui/scaled_length.h"
#include "ui/tolvane_dlg.h"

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

ModReadmeInfo ReadReadmeIn(const KnownFolders& folders, std::wstring_view modsFolder, const std::wstring& name) {
  const std::optional<std::wstring> root = GamePath(folders, {L"\\", modsFolder});
  if (!root) return {};
  const std::optional<std::wstring> folder = ChildPath(*root, name);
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

}  // namespace

bool CTolvaneDlg::IsModRow(UINT itemId) const {
  return itemId < static_cast<UINT>(std::max(0, m_listMods.GetCount()));
}

// The row is measured when it is added; its item data is not set yet, so
// the readme is looked for in Mods and then in inactivemods.
void CTolvaneDlg::MeasureModRow(MEASUREITEMSTRUCT& item) const {
  if (!IsModRow(item.itemID)) return;
  const win32::WindowDc dc = win32::GetWindowDc(m_hWnd);
  if (!dc) return;
  RECT area{};
  GetClientRect(m_listMods.GetSafeHwnd(), &area);
  area.left += S(40);
  const std::wstring folderName = m_listMods.GetText(static_cast<int>(item.itemID));
  ModReadmeInfo readme = ReadReadmeIn(m_folders, kActiveFolder, folderName);
  if (readme.name.empty()) readme = ReadReadmeIn(m_folders, kInactiveFolder, folderName);
  item.itemHeight = S(45);
  if (readme.name.empty() || readme.description.empty()) return;
  area.right -= S(55);
  const HDC hdc = dc.get().dc;
  const int title = TextHeight(hdc, m_fontTitle.get(), folderName, area, DT_SINGLELINE) + S(1);
  const int description = DescriptionHeight(hdc, m_fontText.get(), readme.description, area, kDescriptionLayout);
  item.itemHeight = static_cast<UINT>(std::max(S(56), title + S(10) + description));
}

void CTolvaneDlg::DrawModRow(const DRAWITEMSTRUCT& item) {
  if (!IsModRow(item.itemID)) return;
  const RowBuffer buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.dc();
  SetBkMode(dc, TRANSPARENT);
  const int row = static_cast<int>(item.itemID);
  const bool selected = row == m_nCurSel;
  const RowColours colours = ColoursOf(selected);
  FillRectAlpha(dc, &item.rcItem, colours.background, 255);
  SetTextColor(dc, colours.text);

  const RECT& r = item.rcItem;
  const bool active = m_listMods.GetItemData(row) == kModActive;
  const RECT glyphBox{r.left + S(10), r.top, r.left + S(30), r.bottom};
  DrawListGlyph(dc, m_fontGlyph.get(), active ? ListGlyph::kCheckedBox : ListGlyph::kEmptyBox, glyphBox,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER, m_dScale);

  const RECT textArea{glyphBox.right + S(10), r.top, r.right - S(10), r.bottom};
  const std::wstring folderName = m_listMods.GetText(row);
  const ModReadmeInfo readme = ReadReadmeIn(m_folders, active ? kActiveFolder : kInactiveFolder, folderName);
  if (readme.name.empty()) {
    if (selected) m_bReadmeLink = 0;
    DrawTextIn(dc, m_fontTitle.get(), folderName, textArea, DT_SINGLELINE | DT_VCENTER);
  } else {
    if (selected) DrawReadmeLink(dc, textArea, r);
    DrawReadmeText(dc, readme, {textArea.left, r.top, textArea.right - S(45), r.bottom}, colours.background);
  }
  if (!::IsWindowEnabled(item.hwndItem)) FillRectAlpha(dc, &r, GetSysColor(COLOR_WINDOW), 128);
}

// The link glyph at the top of its box and the word "Readme" below it, at
// the right end of the selected row's text area.
void CTolvaneDlg::DrawReadmeLink(HDC dc, const RECT& textArea, const RECT& row) {
  m_bReadmeLink = 1;
  RECT box{textArea.right - S(40), row.top + (row.bottom - S(30) - row.top) / 2, textArea.right, row.bottom};
  DrawListGlyph(dc, m_fontGlyph.get(), ListGlyph::kReadmeLink, box, DT_SINGLELINE | DT_CENTER, m_dScale);
  box.top += S(19);
  // Not clipped to the box: a substituted face wider than the one the box
  // was made for (Wine has no "Segoe UI") still shows the whole word.
  DrawTextIn(dc, m_fontSmall.get(), L"Readme", box, DT_SINGLELINE | DT_CENTER | DT_NOCLIP);
}

// The readme's name alone, centred; or the name over at most four lines of
// description, the block centred above the row's bottom margin and the
// description toned towards the background.
void CTolvaneDlg::DrawReadmeText(HDC dc, const ModReadmeInfo& readme, const RECT& area, COLORREF background) const {
  if (readme.description.empty()) {
    DrawTextIn(dc, m_fontTitle.get(), readme.name, area, DT_SINGLELINE | DT_VCENTER);
    return;
  }
  const int nameHeight = TextHeight(dc, m_fontTitle.get(), readme.name, area, DT_SINGLELINE) + S(1);
  const int descriptionHeight =
      DescriptionHeight(dc, m_fontText.get(), readme.description, area, kPaintedDescriptionHeight);
  RECT block = area;
  block.bottom = area.bottom - S(5);
  block.top = std::max(area.top, area.top + (block.bottom - area.top - descriptionHeight - nameHeight) / 2);
  DrawTextIn(dc, m_fontTitle.get(), readme.name, block, DT_SINGLELINE);
  block.top += nameHeight;
  DrawTextIn(dc, m_fontText.get(), readme.description, block, kDescriptionLayout);
  FillRectAlpha(dc, &block, background, 32);
}

}  // namespace tolvane
