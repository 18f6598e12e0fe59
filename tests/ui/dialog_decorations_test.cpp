// The dialog's own decorations: the separator read back from pixels.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <utility>

#include "dialog_harness.h"
#include "dib_surface.h"
#include "main_dialog_fixture.h"
#include "mod_list_fixture.h"

namespace tolvane::testing {
namespace {

class DialogDecorationsTest : public MainDialogTest {};

TEST_F(DialogDecorationsTest, SeparatorIsOneScaledPixelThick) {
  RunDialog(main, [](CTolvaneDlg& d) {
    FakeMonitorDpi fake(96);
    // Each pair is a DPI and the separator's expected thickness in rows: 96 gives one row, 144
    // gives two.
    for (const auto& [dpi, thickness] : {std::pair{96u, 1}, std::pair{144u, 2}}) {
      fake.Set(dpi);
      d.UpdateDpiResources();
      Surface surface(20, 6, 0xFFFFFFFFu);
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_BUTTON;
      item.CtlID = IDC_SEPARATOR_TOP;
      item.hDC = surface.dc.get();
      item.rcItem = {0, 0, 20, 6};
      d.OnDrawItem(IDC_SEPARATOR_TOP, &item);
      // GDI may batch drawing calls, so flushing puts the separator into the DIB before its pixels
      // are read.
      GdiFlush();
      // This evaluates to 191. Rows inside the line expect it, and rows below the line keep the
      // fill's 255.
      const std::uint32_t line = 255 * (255 - 64) / 255;
      for (int y = 0; y < 6; ++y) {
        const int expected = y < thickness ? static_cast<int>(line) : 255;
        // The low byte of a pixel is its blue channel. Column 10 is mid-width, and one step of
        // slack allows for rounding.
        EXPECT_NEAR(static_cast<int>(surface.dib.At(10, y) & 0xFF), expected, 1) << "dpi " << dpi << " row " << y;
      }
    }
  });
}

}  // namespace
}  // namespace tolvane::testing
