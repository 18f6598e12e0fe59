// The main dialog resized, maximised and minimised: where its controls go,
// when the list's rows are measured again, the smallest size, and the size
// and place kept between runs.

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dialog_harness.h"
#include "main_dialog_fixture.h"
#include "ui/drawing/dpi_resources.h"
#include "ui/win32/handles.h"
#include "ui/framework/window_placement.h"

namespace tolvane::testing {
namespace {

RECT RectIn(HWND parent, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

SIZE SizeOf(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

void Resize(HWND window, SIZE size) {
  SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
         std::to_string(r.bottom - r.top);
}

// Every control's rectangle in the dialog's client area, by id.
std::map<int, RECT> ControlRects(HWND dialog) {
  std::map<int, RECT> rects;
  for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr; control = GetWindow(control, GW_HWNDNEXT)) {
    rects[GetDlgCtrlID(control)] = RectIn(dialog, control);
  }
  return rects;
}

// What the window's growth does to each control: its left (top) edge moves
// with it, or its width (height) grows with it.
struct Follows {
  int id;
  bool moveX, growX, moveY, growY;
};
const Follows kFollows[] = {
    {IDC_INSTALLED_LABEL, false, false, false, false},
    {IDC_MOD_LIST, false, true, false, true},
    {IDC_MOD_SUPPORT, false, false, true, false},
    {IDC_INSTALL_STATUS, false, false, true, false},
    {IDC_INSTALL_PROGRESS, false, false, true, false},
    {IDC_STOP_INSTALL, false, false, true, false},
    {IDC_LOGO, true, false, false, false},
    {IDC_SEPARATOR_TOP, true, false, false, false},
    {IDC_INSTALL_MOD, true, false, false, false},
    {IDC_GET_MODS, true, false, false, false},
    {IDC_OPEN_GAME_FOLDER, true, false, false, false},
    {IDC_SEPARATOR_BOTTOM, true, false, true, false},
    {IDC_SELECTED_LABEL, true, false, true, false},
    {IDOK, true, false, true, false},
    {IDCANCEL, true, false, true, false},
};

RECT Expected(RECT at, const Follows& follows, int dx, int dy) {
  if (follows.moveX) OffsetRect(&at, dx, 0);
  if (follows.moveY) OffsetRect(&at, 0, dy);
  if (follows.growX) at.right += dx;
  if (follows.growY) at.bottom += dy;
  return at;
}

// The rectangles `before` (at the template's size) moved and grown for a
// client area `dx` wider and `dy` taller.
void ExpectLaidOut(HWND dialog, const std::map<int, RECT>& before, int dx, int dy) {
  const std::map<int, RECT> now = ControlRects(dialog);
  ASSERT_EQ(now.size(), std::size(kFollows));
  for (const Follows& follows : kFollows) {
    SCOPED_TRACE(follows.id);
    const RECT want = Expected(before.at(follows.id), follows, dx, dy);
    EXPECT_TRUE(EqualRect(&now.at(follows.id), &want)) << Describe(now.at(follows.id)) << " != " << Describe(want);
  }
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Sized by hand, maximised and restored: the list takes the growth, the
// check box stays below it, the right column keeps to the right edge.
TEST_F(MainDialogTest, ControlsFollowTheWindowsSize) {
  RunDialog(main, [](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    const std::map<int, RECT> atTemplate = ControlRects(dialog);
    const SIZE templateClient = ClientSize(dialog);
    const SIZE templateWindow = SizeOf(WindowRect(dialog));
    const auto expectLaidOut = [&] {
      const SIZE client = ClientSize(dialog);
      ExpectLaidOut(dialog, atTemplate, client.cx - templateClient.cx, client.cy - templateClient.cy);
    };
    for (const SIZE growth : {SIZE{300, 200}, SIZE{1, 0}, SIZE{0, 157}, SIZE{331, 3}, SIZE{0, 0}}) {
      SCOPED_TRACE(std::to_string(growth.cx) + " x " + std::to_string(growth.cy));
      Resize(dialog, {templateWindow.cx + growth.cx, templateWindow.cy + growth.cy});
      ASSERT_EQ(ClientSize(dialog).cx, templateClient.cx + growth.cx);
      expectLaidOut();
    }
    ShowWindow(dialog, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(dialog));
    EXPECT_GT(ClientSize(dialog).cx, templateClient.cx);
    expectLaidOut();
    ShowWindow(dialog, SW_MINIMIZE);
    ShowWindow(dialog, SW_RESTORE);
    ShowWindow(dialog, SW_RESTORE);
    ASSERT_FALSE(IsZoomed(dialog));
    ASSERT_EQ(ClientSize(dialog).cx, templateClient.cx);
    expectLaidOut();
  });
}

// What the screen shows of `rect` (screen coordinates), row by row.
std::vector<COLORREF> ScreenPixels(const RECT& rect) {
  const SIZE size = SizeOf(rect);
  const win32::WindowDc screen = win32::GetWindowDc(nullptr);
  const win32::MemoryDc dc(CreateCompatibleDC(screen.get().dc));
  const win32::BitmapHandle bitmap(CreateCompatibleBitmap(screen.get().dc, size.cx, size.cy));
  std::vector<COLORREF> pixels;
  if (!dc || !bitmap) return pixels;
  const win32::SelectGuard select(dc.get(), bitmap.get());
  BitBlt(dc.get(), 0, 0, size.cx, size.cy, screen.get().dc, rect.left, rect.top, SRCCOPY);
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) pixels.push_back(GetPixel(dc.get(), x, y));
  }
  return pixels;
}

// What every control moved by a resize shows on screen once the window has
// painted: drawn anew where it now stands, not the bits it left behind.
TEST_F(MainDialogTest, MovedControlsArePaintedWhereTheyStand) {
  RunDialog(main, [](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    const auto shown = [&](int id) {
      RedrawWindow(dialog, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      return ScreenPixels(WindowRect(d.GetDlgItem(id)));
    };
    const int moved[] = {IDC_LOGO, IDC_INSTALL_MOD, IDC_GET_MODS, IDC_OPEN_GAME_FOLDER, IDC_MOD_SUPPORT};
    std::map<int, std::vector<COLORREF>> before;
    for (const int id : moved) before[id] = shown(id);
    const SIZE start = SizeOf(WindowRect(dialog));
    Resize(dialog, {start.cx + 300, start.cy + 200});
    for (const int id : moved) {
      SCOPED_TRACE(id);
      ASSERT_FALSE(before[id].empty());
      EXPECT_TRUE(shown(id) == before[id]);
    }
  });
}

// The smallest window holds the template's client area: the answer to
// WM_GETMINMAXINFO, and a window asked to be smaller.
TEST_F(MainDialogTest, NeverSmallerThanTheTemplate) {
  RunDialog(main, [](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    const SIZE templateWindow = SizeOf(WindowRect(dialog));
    const SIZE templateClient = ClientSize(dialog);
    MINMAXINFO info{};
    d.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, templateWindow.cx);
    EXPECT_EQ(info.ptMinTrackSize.y, templateWindow.cy);
    Resize(dialog, {templateWindow.cx + 200, templateWindow.cy + 100});
    Resize(dialog, {templateWindow.cx / 2, templateWindow.cy - 1});
    EXPECT_EQ(ClientSize(dialog).cx, templateClient.cx);
    EXPECT_EQ(ClientSize(dialog).cy, templateClient.cy);
  });
}

// Ships' description wraps to fewer lines in a wider list, so its row's
// height tells whether the rows were measured for the width shown.
class RowMeasureTest : public MainDialogTest {
 protected:
  RowMeasureTest() {
    std::string description;
    for (int i = 0; i < 4; ++i) description += "Tall ships with square sails, brass lanterns and oak decks. ";
    WriteGameFile("Mods/Ships/readme.html", "<h1>Ships</h1><p>" + description + "</p>");
  }
  int ShipsHeight() { return static_cast<int>(SendMessageW(List(), LB_GETITEMHEIGHT, 1, 0)); }
};

// How many rows were measured since the recorder started: through
// WM_MEASUREITEM (rows added anew) or LB_SETITEMHEIGHT (measured in place).
int RowsMeasured(const SentMessageRecorder& recorder) { return static_cast<int>(recorder.sent.size()); }

// A drag measures the rows once, when it ends, and only when it changed the
// list's width; a maximise or restore measures them at once when it did.
TEST_F(RowMeasureTest, RowsAreMeasuredOnceAfterTheWidthChanged) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    ASSERT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Ships*"}));
    const SIZE start = SizeOf(WindowRect(dialog));
    const int narrowHeight = ShipsHeight();
    const auto drag = [&](std::vector<SIZE> sizes) {
      d.SendMessage(WM_ENTERSIZEMOVE);
      for (const SIZE size : sizes) Resize(dialog, size);
    };
    {
      SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
      drag({{start.cx + 150, start.cy + 40}, {start.cx + 500, start.cy + 90}, {start.cx + 700, start.cy + 100}});
      EXPECT_EQ(RowsMeasured(measures), 0) << "during the drag";
      EXPECT_EQ(ShipsHeight(), narrowHeight);
      d.SendMessage(WM_EXITSIZEMOVE);
      EXPECT_EQ(RowsMeasured(measures), 2) << "once, at its end";
      EXPECT_LT(ShipsHeight(), narrowHeight);
    }
    {
      SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
      drag({{start.cx + 700, start.cy + 300}, {start.cx + 700, start.cy + 20}});
      d.SendMessage(WM_EXITSIZEMOVE);
      EXPECT_EQ(RowsMeasured(measures), 0) << "a drag that kept the width";
      d.SendMessage(WM_ENTERSIZEMOVE);
      d.SendMessage(WM_EXITSIZEMOVE);
      EXPECT_EQ(RowsMeasured(measures), 0) << "a move";
    }
    {
      SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
      drag({{start.cx + 300, start.cy}, start});
      d.SendMessage(WM_EXITSIZEMOVE);
      EXPECT_EQ(RowsMeasured(measures), 2) << "back to the first width";
      EXPECT_EQ(ShipsHeight(), narrowHeight);
    }
    for (const int command : {SW_MAXIMIZE, SW_MINIMIZE, SW_RESTORE, SW_RESTORE}) {
      SCOPED_TRACE(command);
      const bool widthChanges = command == SW_MAXIMIZE || (command == SW_RESTORE && !IsIconic(dialog));
      SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
      ShowWindow(dialog, command);
      EXPECT_EQ(RowsMeasured(measures), widthChanges ? 2 : 0);
    }
    EXPECT_EQ(ShipsHeight(), narrowHeight);
  });
}

// Opening measures each row once: the window's first size and its settling
// on the screen ask for no second measure.
TEST_F(RowMeasureTest, OpeningMeasuresEachRowOnce) {
  SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
  RunDialog(main, [&](CTolvaneDlg& d) {
    const ULONGLONG settled = GetTickCount64() + 500;
    PumpUntil([settled] { return GetTickCount64() >= settled; });
    ASSERT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Ships*"}));
    EXPECT_EQ(RowsMeasured(measures), 2);
    EXPECT_TRUE(IsWindowVisible(d.GetSafeHwnd()));
  });
}

// Where the system scales the controls itself on a DPI change, the rebuild
// that follows puts them back in the layout for the window's size, and
// measures the rows once, at the list's final width.
TEST_F(RowMeasureTest, ADpiChangeKeepsTheLayout) {
  RunDialog(main, [&](CTolvaneDlg& d) {
    const HWND dialog = d.GetSafeHwnd();
    const std::map<int, RECT> atTemplate = ControlRects(dialog);
    const SIZE templateClient = ClientSize(dialog);
    const SIZE start = SizeOf(WindowRect(dialog));
    Resize(dialog, {start.cx + 400, start.cy + 120});
    const int wideHeight = ShipsHeight();
    for (const int id : {IDC_MOD_LIST, IDC_INSTALL_MOD, IDC_MOD_SUPPORT}) {
      const RECT& at = atTemplate.at(id);
      SetWindowPos(d.GetDlgItem(id), nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top, SWP_NOZORDER);
    }
    SentMessageRecorder measures({WM_MEASUREITEM, LB_SETITEMHEIGHT});
    d.SendMessage(WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
    Resize(dialog, {start.cx + 400, start.cy + 121});  // as the system's own resize would
    EXPECT_EQ(RowsMeasured(measures), 0) << "before the rebuild";
    PumpUntil([&] { return RowsMeasured(measures) > 0; });
    EXPECT_EQ(RowsMeasured(measures), 2);
    const SIZE client = ClientSize(dialog);
    ExpectLaidOut(dialog, atTemplate, client.cx - templateClient.cx, client.cy - templateClient.cy);
    EXPECT_EQ(ShipsHeight(), wideHeight);
  });
}

// A store in memory, as the program's settings would be.
class MemoryPlacementStore final : public WindowPlacementStore {
 public:
  std::optional<SavedPlacement> Load() const override { return saved; }
  void Save(const SavedPlacement& placement) override {
    saved = placement;
    ++saves;
    if (window == nullptr) return;
    WINDOWPLACEMENT shown{};
    shown.length = sizeof(shown);
    GetWindowPlacement(window, &shown);
    systemMaximizedAtSave = IsZoomed(window) || (shown.flags & WPF_RESTORETOMAXIMIZED) != 0;
  }
  std::optional<SavedPlacement> saved;
  int saves = 0;
  // Wine's X11 driver without a window manager may undo a maximise a moment
  // later: what the system says of the window as it is saved.
  HWND window = nullptr;
  bool systemMaximizedAtSave = false;
};

UINT DpiOf(HWND window) { return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }

RECT WorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

// The dialog's window size at its template's size, from a first run.
SIZE TemplateWindowSize(CTolvaneDlg& fresh) {
  SIZE size{};
  RunDialog(fresh, [&](CTolvaneDlg& d) { size = SizeOf(WindowRect(d.GetSafeHwnd())); });
  return size;
}

// The window opens where the store saw it: at its size and place, inside
// the work area, never smaller than the template, scaled from the DPI it
// was saved at, and maximised over it when it was.
TEST_F(MainDialogTest, OpensWhereTheStoreSawIt) {
  CTolvaneDlg first(dialog.folders);
  first.UseDialogWindow(dialog.window);
  const SIZE base = TemplateWindowSize(first);
  const UINT dpi = DpiOf(nullptr);
  struct Case {
    const char* name;
    SavedPlacement saved;
    RECT expected;
  };
  const LONG w = base.cx + 300;
  const LONG h = base.cy + 150;
  const Case cases[] = {
      {"as saved", {{40, 30, 40 + w, 30 + h}, dpi, false}, {40, 30, 40 + w, 30 + h}},
      {"maximised over it", {{40, 30, 40 + w, 30 + h}, dpi, true}, {40, 30, 40 + w, 30 + h}},
      {"smaller than the template", {{40, 30, 140, 90}, dpi, false}, {40, 30, 40 + base.cx, 30 + base.cy}},
      {"at twice the DPI", {{40, 30, 40 + 2 * w, 30 + 2 * h}, dpi * 2, false}, {40, 30, 40 + w, 30 + h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryPlacementStore store;
    store.saved = c.saved;
    CTolvaneDlg fresh(dialog.folders);
    fresh.UseDialogWindow(dialog.window);
    fresh.UsePlacementStore(store);
    RunDialog(fresh, [&](CTolvaneDlg& d) {
      const HWND window = d.GetSafeHwnd();
      // The modal loop shows the dialog normal once it runs idle: still
      // maximised a while after that.
      PumpUntil([&] { return (IsZoomed(window) != FALSE) == c.saved.maximized; });
      int rounds = 0;
      PumpUntil([&] { return ++rounds > 20; });
      EXPECT_EQ(IsZoomed(window) != FALSE, c.saved.maximized);
      ShowWindow(window, SW_RESTORE);
      const RECT shown = WindowRect(window);
      EXPECT_TRUE(EqualRect(&shown, &c.expected)) << Describe(shown) << " != " << Describe(c.expected);
    });
  }
  {
    SCOPED_TRACE("off every monitor");
    MemoryPlacementStore store;
    store.saved = SavedPlacement{{30000, -30000, 30000 + w, -30000 + h}, dpi, false};
    CTolvaneDlg fresh(dialog.folders);
    fresh.UseDialogWindow(dialog.window);
    fresh.UsePlacementStore(store);
    RunDialog(fresh, [&](CTolvaneDlg& d) {
      const RECT shown = WindowRect(d.GetSafeHwnd());
      const RECT work = WorkArea(d.GetSafeHwnd());
      RECT inside{};
      IntersectRect(&inside, &shown, &work);
      EXPECT_TRUE(EqualRect(&inside, &shown)) << Describe(shown);
      EXPECT_EQ(SizeOf(shown).cx, w);
    });
  }
}

// When the dialog closes, the store gets the window's last rectangle that
// was neither minimised nor maximised, its DPI, and whether it was
// maximised (minimised from maximised, it was).
TEST_F(MainDialogTest, HandsTheStoreWhereItWasOnClosing) {
  struct Case {
    const char* name;
    std::vector<int> commands;
    bool maximized;
  };
  for (const Case& c : {Case{"shown", {}, false}, Case{"maximised", {SW_MAXIMIZE}, true},
                        Case{"minimised", {SW_MINIMIZE}, false},
                        Case{"minimised from maximised", {SW_MAXIMIZE, SW_MINIMIZE}, true}}) {
    SCOPED_TRACE(c.name);
    MemoryPlacementStore store;
    CTolvaneDlg fresh(dialog.folders);
    fresh.UseDialogWindow(dialog.window);
    fresh.UsePlacementStore(store);
    RECT normal{};
    UINT dpi = 0;
    RunDialog(fresh, [&](CTolvaneDlg& d) {
      const HWND window = d.GetSafeHwnd();
      const SIZE size = SizeOf(WindowRect(window));
      SetWindowPos(window, nullptr, 25, 35, size.cx + 211, size.cy + 97, SWP_NOZORDER);
      normal = WindowRect(window);
      dpi = DpiOf(window);
      for (const int command : c.commands) ShowWindow(window, command);
      store.window = window;
    });
    ASSERT_EQ(store.saves, 1);
    EXPECT_TRUE(EqualRect(&store.saved->normal, &normal)) << Describe(store.saved->normal);
    EXPECT_EQ(store.saved->dpi, dpi);
    EXPECT_EQ(store.saved->maximized, c.maximized && store.systemMaximizedAtSave);
  }
}

// A key of its own for the registry tests, removed with what it holds.
class ScopedTestKey {
 public:
  ScopedTestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, kPath); }
  ~ScopedTestKey() { RegDeleteTreeW(HKEY_CURRENT_USER, kPath); }
  ScopedTestKey(const ScopedTestKey&) = delete;
  ScopedTestKey& operator=(const ScopedTestKey&) = delete;
  static constexpr wchar_t kPath[] = L"Software\\Tolvane tests\\Window placement";
};

void SetDword(const wchar_t* name, DWORD value) {
  RegSetKeyValueW(HKEY_CURRENT_USER, ScopedTestKey::kPath, name, REG_DWORD, &value, sizeof(value));
}

void DeleteValue(const wchar_t* name) { RegDeleteKeyValueW(HKEY_CURRENT_USER, ScopedTestKey::kPath, name); }

bool SamePlacement(const SavedPlacement& a, const SavedPlacement& b) {
  return EqualRect(&a.normal, &b.normal) && a.dpi == b.dpi && a.maximized == b.maximized;
}

// What the registry store saves it reads back, negative coordinates (a
// monitor left of or above the primary one) included.
TEST(RegistryPlacementStoreTest, ReadsBackWhatItSaved) {
  const ScopedTestKey key;
  RegistryPlacementStore store(ScopedTestKey::kPath);
  EXPECT_FALSE(store.Load().has_value()) << "nothing saved yet";
  for (const SavedPlacement& saved : {SavedPlacement{{100, 50, 1700, 1050}, 96, false},
                                      SavedPlacement{{-1900, -200, -300, 800}, 144, true},
                                      SavedPlacement{{0, 0, 1, 1}, 192, false}}) {
    store.Save(saved);
    const std::optional<SavedPlacement> read = store.Load();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(SamePlacement(*read, saved)) << Describe(read->normal) << " at " << read->dpi;
  }
}

// Values this program cannot have written give no placement at all.
TEST(RegistryPlacementStoreTest, AnyPartMissingOrOutOfBoundsGivesNone) {
  struct Case {
    const wchar_t* value;
    std::optional<DWORD> data;  // none: the value is missing
  };
  const Case cases[] = {
      {L"WindowLeft", std::nullopt},       {L"WindowMaximized", std::nullopt},
      {L"WindowWidth", 0},                 {L"WindowHeight", static_cast<DWORD>(-20)},
      {L"WindowWidth", 100000},            {L"WindowDpi", 0},
      {L"WindowDpi", 5000},                {L"WindowTop", static_cast<DWORD>(-100000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::wstring(c.value));
    const ScopedTestKey key;
    RegistryPlacementStore store(ScopedTestKey::kPath);
    store.Save({{10, 20, 810, 620}, 96, false});
    ASSERT_TRUE(store.Load().has_value());
    if (c.data) {
      SetDword(c.value, *c.data);
    } else {
      DeleteValue(c.value);
    }
    EXPECT_FALSE(store.Load().has_value());
  }
}

// The program's own key holding a placement: a dialog given no store (as
// every in-process test) opens at its template's size, centred, and writes
// nothing there.
TEST_F(MainDialogTest, WithoutAStoreTheProgramsSettingsAreNotRead) {
  RegistryPlacementStore program;
  const std::optional<SavedPlacement> before = program.Load();
  const SavedPlacement planted{{0, 0, 1500, 900}, DpiOf(nullptr), true};
  program.Save(planted);
  RunDialog(main, [&](CTolvaneDlg& d) {
    const HWND window = d.GetSafeHwnd();
    EXPECT_FALSE(IsZoomed(window));
    RECT client{};
    GetClientRect(window, &client);
    RECT units{0, 0, 615, 267};
    MapDialogRect(window, &units);
    EXPECT_EQ(client.right, units.right);
    EXPECT_EQ(client.bottom, units.bottom);
    ShowWindow(window, SW_MAXIMIZE);
  });
  const std::optional<SavedPlacement> after = program.Load();
  EXPECT_TRUE(after.has_value() && SamePlacement(*after, planted));
  if (before) {
    program.Save(*before);
  } else {
    RegDeleteTreeW(HKEY_CURRENT_USER, RegistryPlacementStore::kProgramKey);
  }
}

// Kept rectangles at another DPI or outside the work area.
TEST(PlacedInAreaTest, ScalesAndFits) {
  const RECT area{0, 0, 1920, 1040};
  struct Case {
    const char* name;
    RECT rect;
    UINT from, to;
    RECT expected;
  };
  const Case cases[] = {
      {"inside, same DPI", {100, 50, 1100, 750}, 96, 96, {100, 50, 1100, 750}},
      {"96 to 144 DPI", {100, 50, 1100, 650}, 96, 144, {100, 50, 1600, 950}},
      {"144 to 96 DPI", {100, 50, 1600, 950}, 144, 96, {100, 50, 1100, 650}},
      {"past the right and bottom", {1500, 900, 2500, 1600}, 96, 96, {920, 340, 1920, 1040}},
      {"left of and above", {-700, -80, 300, 620}, 96, 96, {0, 0, 1000, 700}},
      {"larger than the area", {-10, -10, 3000, 2000}, 96, 96, {0, 0, 1920, 1040}},
  };
  for (const Case& c : cases) {
    const RECT got = PlacedInArea(c.rect, c.from, c.to, area);
    EXPECT_TRUE(EqualRect(&got, &c.expected)) << c.name << ": " << Describe(got);
  }
}

}  // namespace
}  // namespace tolvane::testing
