// The scale, fonts and logo of the main dialog by DPI.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "ui/win32/handles.h"
#include "res/resource.h"
#include "support/temp_folder.h"
#include "ui/drawing/dpi_resources.h"
#include "ui/win32/optional_functions.h"
#include "mod_list_fixture.h"
#include "ui/dialog/tolvane_dlg.h"
#include "support/fake_dialog.h"

namespace tolvane::testing {
namespace {

struct DpiCase {
  UINT dpi;
  double scale;
  int title, text, small, glyph;
  int logoWidth, logoHeight;
};
// Each row gives a DPI, its scale as dpi/96, the four fonts' heights and the logo's pixel size.
// Every value is the 96 row times the scale, rounded to nearest. At 168, 13 × 1.75 = 22.75 gives
// 23. At 110, 200 × 110/96 ≈ 229.2 gives 229 and 128 × 110/96 ≈ 146.7 gives 147.
const DpiCase kDpiCases[] = {
    {96, 1.0, 20, 18, 13, 18, 200, 128},  {120, 1.25, 25, 23, 16, 23, 250, 160},
    {144, 1.5, 30, 27, 20, 27, 300, 192}, {168, 1.75, 35, 32, 23, 32, 350, 224},
    {192, 2.0, 40, 36, 26, 36, 400, 256}, {110, 110 / 96.0, 23, 21, 15, 21, 229, 147},
};

// Reads back the lfHeight stored in the font, the number the table holds.
int FontHeight(const win32::FontHandle& font) {
  LOGFONTW logFont{};
  GetObjectW(font.get(), sizeof(logFont), &logFont);
  return logFont.lfHeight;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  return {info.bmWidth, info.bmHeight};
}

// An ASSERT failure here returns from this helper only, before a null logo's size is read.
void ExpectSizesOf(const CTolvaneDlg& d, const DpiCase& c) {
  SCOPED_TRACE(c.dpi);
  EXPECT_DOUBLE_EQ(d.Dpi().scale, c.scale);
  EXPECT_EQ(FontHeight(d.Dpi().titleFont), c.title);
  EXPECT_EQ(FontHeight(d.Dpi().textFont), c.text);
  EXPECT_EQ(FontHeight(d.Dpi().smallFont), c.small);
  EXPECT_EQ(FontHeight(d.Dpi().glyphFont), c.glyph);
  ASSERT_TRUE(d.Dpi().logo);
  const SIZE logo = BitmapSize(d.Dpi().logo.get());
  EXPECT_EQ(logo.cx, c.logoWidth);
  EXPECT_EQ(logo.cy, c.logoHeight);
}

// Each test gets a fresh temporary Documents tree holding the game's Mods folder, the folders the
// dialog is made with, and a FakeDialogWindow the dialog is told to use.
class DpiResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    temp.MakeFolder("Documents/My Games/Orlath/Mods");
    folders.documents = temp.Path("Documents");
  }
  TempFolder temp;
  FixedKnownFolders folders;
  FakeDialogWindow window;
};

TEST_F(DpiResourcesTest, ScaleFontsAndLogoFollowTheMonitorDpi) {
  CTolvaneDlg main(folders);
  main.UseDialogWindow(window);
  RunDialog(main, [](CTolvaneDlg& d) {
    FakeMonitorDpi fake(96);
    // One dialog is rebuilt at each row in turn, so every row is checked after a change from the
    // previous one.
    for (const DpiCase& c : kDpiCases) {
      fake.Set(c.dpi);
      d.UpdateDpiResources();
      ExpectSizesOf(d, c);
    }
  });
}

// The prefix's LogPixels, read when Wine starts the process: the test runs
// once at 96 and once at 144 (TOLVANE_DPI).
TEST_F(DpiResourcesTest, RealDpiPathGivesTheTableRow) {
  const char* requested = std::getenv("TOLVANE_DPI");
  // Without TOLVANE_DPI the 96 row is expected. An unparsable or unlisted value finds no row and
  // fails before the dialog runs.
  const UINT dpi = requested != nullptr ? static_cast<UINT>(std::atoi(requested)) : 96;
  CTolvaneDlg main(folders);
  main.UseDialogWindow(window);
  const DpiCase* row = nullptr;
  for (const DpiCase& c : kDpiCases) {
    if (c.dpi == dpi) row = &c;
  }
  ASSERT_NE(row, nullptr) << "no table row for " << dpi << " DPI";
  RunDialog(main, [&](CTolvaneDlg& d) { ExpectSizesOf(d, *row); });
}

TEST_F(DpiResourcesTest, ASecondRunDeletesTheOldFontsAndLogo) {
  CTolvaneDlg main(folders);
  main.UseDialogWindow(window);
  RunDialog(main, [](CTolvaneDlg& d) {
    const std::vector<HGDIOBJ> old = {d.Dpi().titleFont.get(), d.Dpi().textFont.get(), d.Dpi().smallFont.get(),
                                      d.Dpi().glyphFont.get(), d.Dpi().logo.get()};
    d.UpdateDpiResources();
    for (HGDIOBJ handle : old) {
      ASSERT_NE(handle, nullptr);
      // GetObjectType gives 0 for a handle that no longer names a GDI object, so each old font and
      // the logo must have been deleted.
      EXPECT_EQ(GetObjectType(handle), 0u);
    }
    EXPECT_EQ(GetObjectType(d.Dpi().titleFont.get()), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetObjectType(d.Dpi().logo.get()), static_cast<DWORD>(OBJ_BITMAP));
  });
}

// The handles come in a fixed order, so two sets compare as vectors, handle by handle.
std::vector<HGDIOBJ> Handles(const DpiResources& dpi) {
  return {dpi.titleFont.get(), dpi.textFont.get(), dpi.smallFont.get(), dpi.glyphFont.get(), dpi.logo.get()};
}

// Fonts that cannot be made: at start-up the dialog goes on without them; a
// DPI change keeps the whole set it had, scale included, and paints as
// before.
TEST_F(DpiResourcesTest, FontsThatCannotBeMadeKeepTheOldSetOnADpiChange) {
  // Gives the list content, because the last check expects it to paint more than the window
  // colour.
  temp.MakeFolder("Documents/My Games/Orlath/Mods/Ships");
  {
    // Fonts fail from start-up on; the dialog must still run, with only the logo made.
    const ScopedFontFailure failure;
    CTolvaneDlg starting(folders);
    starting.UseDialogWindow(window);
    RunDialog(starting, [](CTolvaneDlg& d) {
      EXPECT_FALSE(d.Dpi().titleFont);
      EXPECT_FALSE(d.Dpi().glyphFont);
      EXPECT_TRUE(d.Dpi().logo);
    });
  }
  CTolvaneDlg main(folders);
  main.UseDialogWindow(window);
  RunDialog(main, [](CTolvaneDlg& d) {
    FakeMonitorDpi fake(96);
    d.UpdateDpiResources();
    const std::vector<HGDIOBJ> before = Handles(d.Dpi());
    const HWND list = d.GetDlgItem(IDC_MOD_LIST);
    const LRESULT rowHeight = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
    RECT client{};
    GetClientRect(list, &client);
    const std::vector<COLORREF> painted = ListPixels(list).Area(client);
    fake.Set(144);
    {
      // The failure ends before the checks, so the repaint below uses the kept fonts.
      const ScopedFontFailure failure;
      d.SendMessage(WM_TIMER, 1);  // the DPI change's deferred rebuild
    }
    EXPECT_EQ(d.Dpi().scale, 1.0);
    EXPECT_EQ(Handles(d.Dpi()), before);
    for (HGDIOBJ handle : before) EXPECT_NE(GetObjectType(handle), 0u);
    EXPECT_EQ(SendMessageW(d.GetDlgItem(IDC_INSTALLED_LABEL), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(d.Dpi().titleFont.get()));
    // The same row height and the same pixels show the list was neither remeasured nor drawn with
    // other fonts.
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), rowHeight);
    const std::vector<COLORREF> repainted = ListPixels(list).Area(client);
    EXPECT_EQ(repainted, painted);
    EXPECT_NE(std::count(repainted.begin(), repainted.end(), GetSysColor(COLOR_WINDOW)),
              static_cast<std::ptrdiff_t>(repainted.size()));
  });
}

}  // namespace
}  // namespace tolvane::testing
