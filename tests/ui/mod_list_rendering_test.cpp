// The mod list's rows on the real dialog: heights, and the pixels a paint
// leaves. Under Wine the symbol font has none of its glyphs, so the check
// box and link are the drawn stand-ins; the tests compare areas with one
// another rather than with pictures of either.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "library/file_system_faults.h"
#include "mod_list_fixture.h"

namespace tolvane::testing {
namespace {

int LineHeight(HFONT font) {
  const win32::WindowDc dc = win32::GetWindowDc(nullptr);
  const win32::SelectGuard select(dc.get().dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get().dc, &metrics);
  return metrics.tmHeight;
}

int ItemHeight(const CTolvaneDlg& d, int row) {
  return static_cast<int>(SendMessageW(d.GetDlgItem(IDC_MOD_LIST), LB_GETITEMHEIGHT, static_cast<WPARAM>(row), 0));
}

// Channel by channel: colour at opacity/255 over `under`.
COLORREF Blend(COLORREF colour, COLORREF under, int opacity) {
  const auto channel = [&](BYTE c, BYTE u) { return static_cast<BYTE>(c * opacity / 255 + u * (255 - opacity) / 255); };
  return RGB(channel(GetRValue(colour), GetRValue(under)), channel(GetGValue(colour), GetGValue(under)),
             channel(GetBValue(colour), GetBValue(under)));
}

// AlphaBlend may round a channel one step differently from the formula.
void ExpectNear(COLORREF actual, COLORREF expected) {
  EXPECT_LE(std::abs(GetRValue(actual) - GetRValue(expected)), 1) << std::hex << actual << " vs " << expected;
  EXPECT_LE(std::abs(GetGValue(actual) - GetGValue(expected)), 1) << std::hex << actual << " vs " << expected;
  EXPECT_LE(std::abs(GetBValue(actual) - GetBValue(expected)), 1) << std::hex << actual << " vs " << expected;
}

// A pixel of the row's left margin, where only the background is drawn.
COLORREF Background(const ListPixels& pixels, const RECT& row) { return pixels.At(row.left + 2, row.top + 2); }

const char kLongDescription[] =
    "Lanterns along every quay of the northern ports, lit at dusk and put out at dawn by the harbour wardens. "
    "Ships that dock after dark now find their berth by the light, and the fishing fleet leaves before sunrise. "
    "Each port keeps its own lamps, trimmed and filled by the wardens, who walk the quays twice every night. "
    "Storms blow some of them out, and the wardens relight them as soon as the wind allows it again.";

class ModListRenderingTest : public ModListTest {};

// Run at 96 and, with the prefix at 144 DPI, at 144.
TEST_F(ModListRenderingTest, RowHeightsFollowTheReadme) {
  MakeMod("inactivemods/NoReadme");
  MakeMod("inactivemods/NameOnly", "<body><h1>Name only</h1></body>");
  MakeMod("inactivemods/OneLine", Readme("One line", "Short."));
  MakeMod("Mods/Wrapped", Readme("Wrapped", kLongDescription));
  RunDialog(main, [&](CTolvaneDlg& d) {
    const char* requested = std::getenv("TOLVANE_DPI");
    EXPECT_EQ(d.Dpi().scale, (requested != nullptr ? std::atoi(requested) : 96) / 96.0);
    const int title = LineHeight(d.Dpi().titleFont.get());
    const int line = LineHeight(d.Dpi().textFont.get());
    EXPECT_EQ(ItemHeight(d, Row(d, L"NoReadme")), S(d, 45));
    EXPECT_EQ(ItemHeight(d, Row(d, L"NameOnly")), S(d, 45));
    EXPECT_EQ(ItemHeight(d, Row(d, L"OneLine")), std::max(S(d, 56), title + S(d, 1) + S(d, 10) + line));
    EXPECT_EQ(ItemHeight(d, Row(d, L"Wrapped")), std::max(S(d, 56), title + S(d, 1) + S(d, 10) + 4 * line));
  });
}

TEST_F(ModListRenderingTest, TheCurrentRowIsHighlightedWhateverTheListSelects) {
  MakeMod("Mods/Anchors");
  MakeMod("Mods/Ships");
  RunDialog(main, [&](CTolvaneDlg& d) {
    const int anchors = Row(d, L"Anchors");
    const int ships = Row(d, L"Ships");
    SendMessageW(List(d), LB_SETCURSEL, static_cast<WPARAM>(anchors), 0);
    d.m_nCurSel = ships;
    const ListPixels pixels(List(d));
    EXPECT_EQ(Background(pixels, ItemRect(d, ships)), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Background(pixels, ItemRect(d, anchors)), GetSysColor(COLOR_WINDOW));
  });
}

// Wine keeps no focus-cue state: a subclass answers the list's question as
// a system that hides focus cues until the keyboard is used would.
LRESULT CALLBACK HideFocusCues(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_QUERYUISTATE) return UISF_HIDEFOCUS;
  return DefSubclassProc(window, message, wParam, lParam);
}

// The selected row's focus rectangle: only while the list has the keyboard
// focus, and not while the system hides focus cues.
TEST_F(ModListRenderingTest, TheFocusRectangleShowsWhileTheListHasTheFocus) {
  MakeMod("Mods/Anchors");
  MakeMod("Mods/Ships");
  RunDialog(main, [&](CTolvaneDlg& d) {
    const int ships = Row(d, L"Ships");
    SendMessageW(List(d), LB_SETCURSEL, static_cast<WPARAM>(ships), 0);
    d.m_nCurSel = ships;
    const RECT row = ItemRect(d, ships);
    const RECT topEdge{row.left, row.top, row.right, row.top + 1};
    const auto edge = [&] { return ListPixels(List(d)).Area(topEdge); };
    MoveFocusOffTheList(d);
    const std::vector<COLORREF> unfocused = edge();
    EXPECT_TRUE(ListPixels(List(d)).AllOf(topEdge, GetSysColor(COLOR_HIGHLIGHT)));
    SetFocus(List(d));
    const std::vector<COLORREF> focused = edge();
    EXPECT_NE(focused, unfocused);
    // Dots in the highlight's text colour: seen on the highlight.
    const auto dots = std::count(focused.begin(), focused.end(), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_GE(dots, static_cast<long>(focused.size() / 3));
    ASSERT_TRUE(SetWindowSubclass(List(d), HideFocusCues, 1, 0));
    EXPECT_EQ(edge(), unfocused);
    RemoveWindowSubclass(List(d), HideFocusCues, 1);
  });
}

// The text area of a row without a readme as DrawTextW draws its folder
// name there in the title font with `format`.
std::vector<COLORREF> TextDrawnAlone(const CTolvaneDlg& d, const RECT& area, const std::wstring& text, UINT format) {
  const SIZE size{area.right - area.left, area.bottom - area.top};
  return PaintedPixels(size, [&](HDC dc) {
    const win32::SelectGuard font(dc, d.Dpi().titleFont.get());
    RECT rect{0, 0, size.cx, size.cy};
    FillRect(dc, &rect, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, text.c_str(), -1, &rect, format);
  });
}

// A name shows its "&" and, too long for its row, ends in "...": drawn as
// DrawTextW draws it with no prefix and an end ellipsis, not as it draws it
// without them.
TEST_F(ModListRenderingTest, RowTextsShowAmpersandsAndEndInAnEllipsis) {
  const std::wstring ampersand = L"Rock & Roll Music";
  const std::wstring tooLong(120, L'W');
  MakeMod("inactivemods/Rock & Roll Music");
  MakeMod("inactivemods/" + std::string(120, 'W'));
  RunDialog(main, [&](CTolvaneDlg& d) {
    MoveFocusOffTheList(d);
    d.m_nCurSel = -1;
    const ListPixels pixels(List(d));
    for (const std::wstring& name : {ampersand, tooLong}) {
      SCOPED_TRACE(std::string(name.begin(), name.end()));
      const RECT row = ItemRect(d, Row(d, name));
      const RECT area{row.left + S(d, 30) + S(d, 10), row.top, row.right - S(d, 10), row.bottom};
      const std::vector<COLORREF> shown = pixels.Area(area);
      EXPECT_EQ(shown, TextDrawnAlone(d, area, name, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX));
      EXPECT_NE(shown, TextDrawnAlone(d, area, name, DT_SINGLELINE | DT_VCENTER));
    }
  });
}

// Each readme is read once per rebuild, before its row is added: painting,
// scrolling and measuring the rows again for a new width read none; F5
// reads each again.
TEST_F(ModListRenderingTest, ReadmesAreReadOncePerRebuild) {
  MakeMod("Mods/Anchors", Readme("Anchors", "Heavy."));
  MakeMod("inactivemods/Ships", Readme("Ships", kLongDescription));
  MakeMod("inactivemods/Bare");
  std::atomic<int> reads{0};
  FileSystemFaults faults;
  faults.onFileRead = [&](const std::wstring& path) {
    if (path.size() >= 11 && path.compare(path.size() - 11, 11, L"readme.html") == 0) ++reads;
  };
  const ScopedFileSystemFaults counting(std::move(faults));
  RunDialog(main, [&](CTolvaneDlg& d) {
    EXPECT_EQ(reads, 3) << "opening the window";
    reads = 0;
    d.m_nCurSel = Row(d, L"Ships");
    Repaint(d);
    SendMessageW(List(d), WM_VSCROLL, SB_LINEDOWN, 0);
    Repaint(d);
    RECT frame{};
    GetWindowRect(d.GetSafeHwnd(), &frame);
    SetWindowPos(d.GetSafeHwnd(), nullptr, 0, 0, frame.right - frame.left + 200, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Repaint(d);
    EXPECT_EQ(reads, 0) << "painting, scrolling and measuring again";
    d.RefreshModList();
    Repaint(d);
    EXPECT_EQ(reads, 3) << "F5";
  });
}

// An empty list says how to fill it in grey text; once a mod is there, the
// rows show instead.
TEST_F(ModListRenderingTest, AnEmptyListSaysHowToFillIt) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    RECT client{};
    GetClientRect(List(d), &client);
    const auto greyPixels = [&] {
      const std::vector<COLORREF> area = ListPixels(List(d)).Area(client);
      return std::count(area.begin(), area.end(), GetSysColor(COLOR_GRAYTEXT));
    };
    EXPECT_GT(greyPixels(), 50);
    MakeMod("Mods/Ships");
    d.RefreshModList();
    EXPECT_EQ(greyPixels(), 0);
  });
}

TEST_F(ModListRenderingTest, ADisabledListIsWashedWithTheWindowColour) {
  WriteGameFile("Prefs.ini", "[Gameplay]\nEnableMods=0\n");
  MakeMod("Mods/Anchors");
  MakeMod("Mods/Ships");
  RunDialog(main, [&](CTolvaneDlg& d) {
    ASSERT_FALSE(IsWindowEnabled(List(d)));
    const int ships = Row(d, L"Ships");
    const int anchors = Row(d, L"Anchors");
    d.m_nCurSel = ships;
    const ListPixels pixels(List(d));
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    ExpectNear(Background(pixels, ItemRect(d, ships)), Blend(window, GetSysColor(COLOR_HIGHLIGHT), 128));
    EXPECT_EQ(Background(pixels, ItemRect(d, anchors)), window);
    // The unselected row's check box is washed too: no pixel darker than
    // half the way from its text colour to the window colour.
    const COLORREF washedText = Blend(window, GetSysColor(COLOR_WINDOWTEXT), 128);
    for (const COLORREF c : pixels.Area(GlyphBox(d, anchors))) {
      EXPECT_GE(GetRValue(c) + 1, GetRValue(washedText));
    }
  });
}

TEST_F(ModListRenderingTest, TheCheckBoxTellsActiveFromInactiveAlone) {
  MakeMod("Mods/Anchors");
  MakeMod("inactivemods/Buoys");
  MakeMod("Mods/Ships");
  RunDialog(main, [&](CTolvaneDlg& d) {
    MoveFocusOffTheList(d);
    d.m_nCurSel = -1;
    const ListPixels unselected(List(d));
    const std::vector<COLORREF> active = unselected.Area(GlyphBox(d, Row(d, L"Anchors")));
    EXPECT_EQ(unselected.Area(GlyphBox(d, Row(d, L"Ships"))), active);
    EXPECT_NE(unselected.Area(GlyphBox(d, Row(d, L"Buoys"))), active);
    EXPECT_FALSE(unselected.AllOf(GlyphBox(d, Row(d, L"Buoys")), GetSysColor(COLOR_WINDOW)));
    // Selection changes the glyph's colours, not which glyph it is.
    d.m_nCurSel = Row(d, L"Anchors");
    const std::vector<COLORREF> selectedActive = ListPixels(List(d)).Area(GlyphBox(d, d.m_nCurSel));
    d.m_nCurSel = Row(d, L"Buoys");
    EXPECT_NE(ListPixels(List(d)).Area(GlyphBox(d, d.m_nCurSel)), selectedActive);
  });
}

TEST_F(ModListRenderingTest, TheLinkShowsOnTheSelectedRowWithAReadmeName) {
  MakeMod("Mods/Anchors", Readme("Anchors", "Heavier anchors."));
  MakeMod("Mods/Buoys", "<body><h1>Buoys</h1></body>");
  MakeMod("Mods/Ships");
  RunDialog(main, [&](CTolvaneDlg& d) {
    MoveFocusOffTheList(d);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    struct Case {
      const wchar_t* row;
      bool link;
    };
    for (const Case c : {Case{L"Anchors", true}, Case{L"Buoys", true}, Case{L"Ships", false}}) {
      d.m_nCurSel = Row(d, c.row);
      const ListPixels pixels(List(d));
      EXPECT_EQ(!pixels.AllOf(LinkBox(d, d.m_nCurSel), highlight), c.link) << c.row;
      EXPECT_EQ(d.ModList().ReadmeLinkShown(), c.link) << c.row;
      for (const wchar_t* other : {L"Anchors", L"Buoys"}) {
        if (Row(d, other) == d.m_nCurSel) continue;
        EXPECT_TRUE(pixels.AllOf(LinkBox(d, Row(d, other)), GetSysColor(COLOR_WINDOW))) << other;
      }
    }
    // Painting no selected row leaves the flag as the last selected paint set it.
    d.m_nCurSel = Row(d, L"Anchors");
    ListPixels{List(d)};
    d.m_nCurSel = -1;
    ListPixels{List(d)};
    EXPECT_TRUE(d.ModList().ReadmeLinkShown());
  });
}

// A name and a description of one megabyte each draw exactly as their first
// 2,048 characters do.
TEST_F(ModListRenderingTest, AHugeReadmeDrawsLikeItsFirst2048Characters) {
  std::string text;
  while (text.size() < 1024 * 1024) text += "Harbour lanterns light the quays of every northern port. ";
  const std::string cut = text.substr(0, 2048);
  ASSERT_NE(cut.back(), ' ');
  const auto headingAndParagraph = [](const std::string& t) { return "<h1>" + t + "</h1><p>" + t + "</p>"; };
  MakeMod("Mods/Big", headingAndParagraph(text));
  MakeMod("Mods/Cut", headingAndParagraph(cut));
  RunDialog(main, [&](CTolvaneDlg& d) {
    MoveFocusOffTheList(d);
    const int big = Row(d, L"Big");
    const int cutRow = Row(d, L"Cut");
    EXPECT_EQ(ItemHeight(d, big), ItemHeight(d, cutRow));
    for (const int selected : {-1, big}) {
      d.m_nCurSel = selected;
      const ListPixels bigPixels(List(d));
      d.m_nCurSel = selected == big ? cutRow : -1;
      const ListPixels cutPixels(List(d));
      EXPECT_EQ(bigPixels.Area(ItemRect(d, big)), cutPixels.Area(ItemRect(d, cutRow)));
    }
  });
}

TEST_F(ModListRenderingTest, ARowThatIsNotThereIsNeitherDrawnNorMeasured) {
  MakeMod("Mods/Ships");
  RunDialog(main, [&](CTolvaneDlg& d) {
    const COLORREF marker = RGB(1, 2, 3);
    const win32::MemoryDc dc(CreateCompatibleDC(nullptr));
    const win32::BitmapHandle canvas(CreateBitmap(64, 64, 1, 32, nullptr));
    const win32::SelectGuard select(dc.get(), canvas.get());
    const RECT area{0, 0, 64, 64};
    const win32::BrushHandle fill(CreateSolidBrush(marker));
    FillRect(dc.get(), &area, fill.get());
    for (const UINT item : {static_cast<UINT>(-1), 1u, 7u}) {
      MEASUREITEMSTRUCT measure{ODT_LISTBOX, IDC_MOD_LIST, item, 0, 77, 0};
      d.SendMessage(WM_MEASUREITEM, IDC_MOD_LIST, reinterpret_cast<LPARAM>(&measure));
      EXPECT_EQ(measure.itemHeight, 77u) << item;
      DRAWITEMSTRUCT draw{ODT_LISTBOX, IDC_MOD_LIST, item, ODA_DRAWENTIRE, 0, List(d), dc.get(), area, 0};
      d.SendMessage(WM_DRAWITEM, IDC_MOD_LIST, reinterpret_cast<LPARAM>(&draw));
      for (const POINT p : {POINT{0, 0}, POINT{20, 30}, POINT{63, 63}}) {
        EXPECT_EQ(GetPixel(dc.get(), p.x, p.y), marker) << item;
      }
    }
  });
}

}  // namespace
}  // namespace tolvane::testing
