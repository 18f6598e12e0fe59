#pragma once

// The real main dialog on a game folder of the test's own, with helpers to
// read the mod list back: rows, geometry and the pixels of a paint.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "res/resource.h"
#include "support/game_fixture.h"
#include "support/test_recycle_bin.h"
#include "ui/win32/optional_functions.h"
#include "ui/dialog/tolvane_dlg.h"

namespace tolvane::testing {

// The list's client area as one paint leaves it, drawn into a memory DC
// through WM_PRINTCLIENT.
// What `paint` leaves in a 32-bit top-down bitmap of `size`, row by row;
// nothing when no bitmap could be made.
std::vector<COLORREF> PaintedPixels(SIZE size, const std::function<void(HDC)>& paint);

class ListPixels {
 public:
  explicit ListPixels(HWND list);
  COLORREF At(int x, int y) const;
  // The pixels of `rect` row by row, for comparing two areas of one size.
  std::vector<COLORREF> Area(const RECT& rect) const;
  // Whether every pixel of `rect` is `colour`.
  bool AllOf(const RECT& rect, COLORREF colour) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> pixels_;
};

// While it lives, GetDpiForMonitor answers Set's DPI for every monitor.
class FakeMonitorDpi {
 public:
  explicit FakeMonitorDpi(UINT dpi);
  FakeMonitorDpi(const FakeMonitorDpi&) = delete;
  FakeMonitorDpi& operator=(const FakeMonitorDpi&) = delete;
  void Set(UINT dpi) { dpi_ = dpi; }

 private:
  static HRESULT WINAPI GetDpiForMonitor(HMONITOR, int, UINT* x, UINT* y);
  static OptionalFunctions WithFakeDpi();
  static inline UINT dpi_ = 96;
  OptionalFunctions functions_;
  ScopedOptionalFunctions scope_;
};

// Deletions and replaced copies go to a Recycle Bin of the test's own: under
// Wine, the first recycling decides for the whole process whether there is
// one.
class ModListTest : public GameFixture {
 protected:
  const TestRecycleBin bin{TestRecycleBin::Start::kTrash};

  ModListTest() {
    WriteGameFile("Prefs.ini", "[Gameplay]\nEnableMods=1\n");
    main.UseDialogWindow(dialog.window);
  }
  // A mod folder ("Mods/Ships" or "inactivemods/Ships") with a readme,
  // or none when `readme` is empty.
  void MakeMod(std::string_view folder, std::string_view readme = {}) const;
  static std::string Readme(std::string_view name, std::string_view description);

  static HWND List(const CTolvaneDlg& d) { return d.GetDlgItem(IDC_MOD_LIST); }
  static int Row(const CTolvaneDlg& d, std::wstring_view text);
  static RECT ItemRect(const CTolvaneDlg& d, int row);
  static int S(const CTolvaneDlg& d, int length) { return d.Dpi().S(length); }
  // The check-box glyph box and the readme link box of a row, as drawn.
  static RECT GlyphBox(const CTolvaneDlg& d, int row);
  static RECT LinkBox(const CTolvaneDlg& d, int row);
  // Takes the keyboard focus off the list, so that no focus rectangle mixes
  // into the pixels of the rows a test compares.
  static void MoveFocusOffTheList(const CTolvaneDlg& d) { SetFocus(d.GetDlgItem(IDC_INSTALL_MOD)); }
  // Paints the list now, as the system would after an invalidation.
  static void Repaint(const CTolvaneDlg& d);

  CTolvaneDlg main{dialog.folders};
};

}  // namespace tolvane::testing
