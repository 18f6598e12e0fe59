#pragma once

// What the dialog draws with at its monitor's DPI: the scale, four fonts and
// the logo, made together as one value.

#include <windows.h>

#include "ui/win32/handles.h"
#include "ui/win32/monitor_dpi.h"
#include "ui/win32/scaled_length.h"

namespace tolvane {

// The word under the readme link.
inline constexpr wchar_t kReadmeWord[] = L"Readme";

struct DpiResources {
  double scale = 1.0;              // the monitor's DPI / 96
  win32::FontHandle titleFont;     // names, the "Installed mods" label
  win32::FontHandle textFont;      // descriptions, the buttons and check box
  win32::FontHandle smallFont;     // the word under the readme link
  win32::FontHandle glyphFont;     // the symbol font of the check boxes and link
  win32::BitmapHandle logo;        // null when no logo could be made
  SIZE readmeWord{};               // kReadmeWord in the small font: where the link is drawn

  bool HasEveryFont() const { return titleFont && textFont && smallFont && glyphFont; }
  // A length of `pixels` at 96 DPI, at this scale.
  int S(int pixels) const { return Scaled(pixels, scale); }
};

// Every resource at `scale`; a font or the logo that could not be made is
// null.
DpiResources MakeDpiResources(double scale);

// Tests: no font can be made while it lives.
class ScopedFontFailure {
 public:
  ScopedFontFailure();
  ScopedFontFailure(const ScopedFontFailure&) = delete;
  ScopedFontFailure& operator=(const ScopedFontFailure&) = delete;
  ~ScopedFontFailure();
};

}  // namespace tolvane
