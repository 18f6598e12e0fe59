// The dialog's DPI-dependent resources: the scale, the four fonts and the
// logo bitmap.

#include "ui/dpi_resources.h"

#include "ui/logo_imaging.h"
#include "ui/scaled_length.h"
#include "ui/tolvane_dlg.h"

namespace tolvane {

GetDpiForMonitorFunction g_pfnGetDpiForMonitor = nullptr;

namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
constexpr int kLogoWidth = 200;
constexpr int kLogoHeight = 128;

// Only when the shell library is already loaded: it is not loaded here.
void LookUpGetDpiForMonitor() {
  if (g_pfnGetDpiForMonitor != nullptr) return;
  const HMODULE shcore = GetModuleHandleA("SHCORE.DLL");
  if (shcore == nullptr) return;
  g_pfnGetDpiForMonitor = reinterpret_cast<GetDpiForMonitorFunction>(
      reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
}

win32::FontHandle MakeFont(const char* face, double height, double scale, DWORD pitchAndFamily) {
  return win32::FontHandle(CreateFontA(Scaled(height, scale), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                       DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                                       CLEARTYPE_NATURAL_QUALITY, pitchAndFamily, face));
}

// The logo resampled for `scale`; null when there is no logo.
win32::BitmapHandle MakeLogo(double scale) {
  win32::BitmapHandle fullSize;
  {
    const LogoImage image = LoadLogoImage(GetModuleHandleW(nullptr));
    HBITMAP converted = nullptr;
    // Transparent black background: the alpha channel is kept.
    if (image) Gdiplus::DllExports::GdipCreateHBITMAPFromBitmap(image.bitmap.get(), &converted, 0);
    fullSize.reset(converted);
  }
  return ScaleBitmapHighQuality(fullSize.get(), Scaled(kLogoWidth, scale), Scaled(kLogoHeight, scale));
}

}  // namespace

double MonitorScale(HWND window) {
  const HMONITOR monitor = MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
  UINT dpiX = 96;
  UINT dpiY = 96;
  LookUpGetDpiForMonitor();
  if (g_pfnGetDpiForMonitor != nullptr) g_pfnGetDpiForMonitor(monitor, kEffectiveDpi, &dpiX, &dpiY);
  return dpiX / 96.0;
}

void CTolvaneDlg::UpdateDpiResources() {
  m_fontTitle.reset();
  m_fontText.reset();
  m_fontSmall.reset();
  m_fontGlyph.reset();
  m_hLogo.reset();
  m_dScale = MonitorScale(m_hWnd);
  m_fontTitle = MakeFont("Segoe UI Semibold", 20, m_dScale, VARIABLE_PITCH);
  m_fontText = MakeFont("Segoe UI", 18, m_dScale, VARIABLE_PITCH);
  m_fontSmall = MakeFont("Segoe UI", 13, m_dScale, VARIABLE_PITCH);
  m_fontGlyph = MakeFont("Segoe MDL2 Assets", 18, m_dScale, DEFAULT_PITCH | FF_DONTCARE);
  StartGdiplusOnce();
  m_hLogo = MakeLogo(m_dScale);
}

}  // namespace tolvane
