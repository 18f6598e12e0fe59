/*
 * Helpers for the mod-list tests. PaintedPixels draws into an off-screen 32-bit bitmap and returns
 * its pixels as COLORREFs in row order. ListPixels uses it to capture a list's client area, and
 * At, Area and AllOf read from that capture. The same helper can draw the expected picture, so the
 * two pixel vectors compare directly. FakeMonitorDpi makes the optional GetDpiForMonitor answer
 * one chosen DPI. ModListTest creates mod folders and readmes and finds a row's text, rectangle
 * and boxes in the dialog's list.
 */
#include "mod_list_fixture.h"

#include <algorithm>

#include "ui/win32/handles.h"

namespace tolvane::testing {

std::vector<COLORREF> PaintedPixels(SIZE size, const std::function<void(HDC)>& paint) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = size.cx;
  // A negative height makes memory row 0 the top of the picture, so index y * width + x in At
  // matches screen order.
  info.bmiHeader.biHeight = -size.cy;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const win32::BitmapHandle bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const win32::MemoryDc dc(CreateCompatibleDC(nullptr));
  // On any failure the result is empty, and At then answers CLR_INVALID for every point.
  if (!bitmap || !dc || bits == nullptr) return {};
  {
    const win32::SelectGuard select(dc.get(), bitmap.get());
    paint(dc.get());
    // The flush makes sure queued GDI drawing has reached the bits before they are read below.
    GdiFlush();
  }
  const auto* bgr = static_cast<const std::uint32_t*>(bits);
  std::vector<COLORREF> pixels;
  pixels.reserve(static_cast<std::size_t>(size.cx) * size.cy);
  for (std::size_t i = 0; i < static_cast<std::size_t>(size.cx) * size.cy; ++i) {
    // Each 32-bit pixel holds red in bits 16 to 23 and blue in the low byte, so 0x00112233 becomes
    // RGB(0x11, 0x22, 0x33).
    pixels.push_back(RGB((bgr[i] >> 16) & 0xFF, (bgr[i] >> 8) & 0xFF, bgr[i] & 0xFF));
  }
  return pixels;
}

ListPixels::ListPixels(HWND list) {
  RECT client{};
  GetClientRect(list, &client);
  width_ = client.right;
  height_ = client.bottom;
  // PRF_ERASEBKGND includes the list's background, not just its rows.
  pixels_ = PaintedPixels({width_, height_}, [list](HDC dc) {
    SendMessageW(list, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  });
}

COLORREF ListPixels::At(int x, int y) const {
  // Points outside the capture give CLR_INVALID, so an Area that reaches past the client rect
  // cannot equal real colours.
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

std::vector<COLORREF> ListPixels::Area(const RECT& rect) const {
  std::vector<COLORREF> area;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) area.push_back(At(x, y));
  }
  return area;
}

// An empty rect gives an empty area, and the result is true.
bool ListPixels::AllOf(const RECT& rect, COLORREF colour) const {
  const std::vector<COLORREF> area = Area(rect);
  return std::all_of(area.begin(), area.end(), [colour](COLORREF c) { return c == colour; });
}

FakeMonitorDpi::FakeMonitorDpi(UINT dpi) : functions_(WithFakeDpi()), scope_(functions_) { Set(dpi); }

HRESULT WINAPI FakeMonitorDpi::GetDpiForMonitor(HMONITOR, int, UINT* x, UINT* y) {
  *x = *y = dpi_;
  return S_OK;
}

OptionalFunctions FakeMonitorDpi::WithFakeDpi() {
  OptionalFunctions functions = Optional();
  // Only the monitor-DPI entry is replaced; every other entry is the one Optional() returns.
  functions.getDpiForMonitor = GetDpiForMonitor;
  return functions;
}

void ModListTest::MakeMod(std::string_view folder, std::string_view readme) const {
  MakeGameFolder(folder);
  // With an empty readme the mod is just a folder, with no readme.html.
  if (!readme.empty()) WriteGameFile(std::string(folder) + "/readme.html", readme);
}

std::string ModListTest::Readme(std::string_view name, std::string_view description) {
  return "<html><body><h1>Mod: " + std::string(name) + "</h1><p>" + std::string(description) + "</p></body></html>";
}

int ModListTest::Row(const CTolvaneDlg& d, std::wstring_view text) {
  return static_cast<int>(
      SendMessageW(List(d), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(std::wstring(text).c_str())));
}

RECT ModListTest::ItemRect(const CTolvaneDlg& d, int row) {
  RECT rect{};
  SendMessageW(List(d), LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

RECT ModListTest::GlyphBox(const CTolvaneDlg& d, int row) {
  const RECT r = ItemRect(d, row);
  return {r.left + S(d, 10), r.top, r.left + S(d, 30), r.bottom};
}

RECT ModListTest::LinkBox(const CTolvaneDlg& d, int row) {
  const RECT r = ItemRect(d, row);
  return {r.right - S(d, 10) - S(d, 40), r.top, r.right - S(d, 10), r.bottom};
}

// The modal loop shows the dialog only once it runs idle, and the test's
// body runs before that: show it here, since a hidden window is never
// painted.
void ModListTest::Repaint(const CTolvaneDlg& d) {
  if (!IsWindowVisible(d.GetSafeHwnd())) ShowWindow(d.GetSafeHwnd(), SW_SHOWNORMAL);
  // UpdateWindow paints at once, so the pixels are current when this returns.
  InvalidateRect(List(d), nullptr, FALSE);
  UpdateWindow(List(d));
}

}  // namespace tolvane::testing
