// The main window's size and place kept between runs: the store it opens
// from and hands its placement to, the registry's store, and kept
// rectangles fitted to another DPI or work area.

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

#include "dialog_harness.h"
#include "main_dialog_fixture.h"
#include "ui/framework/window_placement.h"
#include "ui/win32/monitor_dpi.h"
#include "window_rects.h"

namespace tolvane::testing {
namespace {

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
    RECT units{0, 0, 629, 303};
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
