/*
 * Builds every DPI-dependent drawing resource for one scale in a single call. MakeDpiResources
 * makes the four fonts and measures the readme word in the small font it just made. It then starts
 * GDI+ and resamples the logo. A resource that fails stays null and does not stop the rest. A
 * file-level flag, raised and lowered by ScopedFontFailure, makes every font come out null.
 */
#include "ui/drawing/dpi_resources.h"

#include <cwchar>

#include "ui/drawing/logo_imaging.h"

namespace tolvane {
namespace {

constexpr int kLogoWidth = 200;
constexpr int kLogoHeight = 128;

bool fontsFail = false;

win32::FontHandle MakeFont(const wchar_t* face, int height, double scale, DWORD pitchAndFamily) {
  if (fontsFail) return {};
  return win32::FontHandle(CreateFontW(Scaled(height, scale), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                       DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                       CLEARTYPE_NATURAL_QUALITY, pitchAndFamily, face));
}

// The logo resampled for `scale`; null when there is no logo.
win32::BitmapHandle MakeLogo(double scale) {
  win32::BitmapHandle fullSize;
  {
    // The block is scoped so the decoded image and its resource block are released once converted;
    // only fullSize outlives it.
    const LogoImage image = LoadLogoImage(GetModuleHandleW(nullptr));
    HBITMAP converted = nullptr;
    // Transparent black background: the alpha channel is kept.
    if (image) Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(image.bitmap.get(), &converted, 0);
    fullSize.reset(converted);
  }
  // ScaleBitmapHighQuality returns null for a null source, so a missing logo passes straight
  // through; fullSize is freed on return.
  return ScaleBitmapHighQuality(fullSize.get(), Scaled(kLogoWidth, scale), Scaled(kLogoHeight, scale));
}

// The drawn size of `text` in `font`; none without a font or a screen.
SIZE TextSize(HFONT font, const wchar_t* text) {
  SIZE size{};
  const win32::WindowDc screen = win32::GetWindowDc(nullptr);
  // Without a font the screen's default one would be measured, so a missing small font gives a
  // zero size instead.
  if (!screen || font == nullptr) return size;
  const win32::SelectGuard select(screen.get().dc, font);
  GetTextExtentPoint32W(screen.get().dc, text, static_cast<int>(wcslen(text)), &size);
  return size;
}

}  // namespace

DpiResources MakeDpiResources(double scale) {
  DpiResources made;
  made.scale = scale;
  made.titleFont = MakeFont(L"Segoe UI Semibold", 20, scale, VARIABLE_PITCH);
  made.textFont = MakeFont(L"Segoe UI", 18, scale, VARIABLE_PITCH);
  made.smallFont = MakeFont(L"Segoe UI", 13, scale, VARIABLE_PITCH);
  made.glyphFont = MakeFont(L"Segoe MDL2 Assets", 18, scale, DEFAULT_PITCH | FF_DONTCARE);
  made.readmeWord = TextSize(made.smallFont.get(), kReadmeWord);
  StartGdiplusOnce();
  made.logo = MakeLogo(scale);
  return made;
}

ScopedFontFailure::ScopedFontFailure() { fontsFail = true; }
ScopedFontFailure::~ScopedFontFailure() { fontsFail = false; }

}  // namespace tolvane
