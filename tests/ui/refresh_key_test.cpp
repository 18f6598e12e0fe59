// F5 where the window hot key is refused.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "archive_intake_fixture.h"

namespace tolvane::testing {
namespace {

// Wine refuses the hot key, so F5 reaches the list as a key: it refreshes
// while the dialog is enabled, not while it is disabled, not on auto-repeat,
// and not while the dialog holds the hot key (the system's to deliver).
TEST_F(ArchiveIntakeTest, F5RefreshesWhereTheHotKeyIsRefused) {
  const struct {
    const char* label;
    bool enabled;
    bool hotKeyHeld;
    LPARAM keyData;
    bool refreshes;
  } cases[] = {
      {"enabled", true, false, 1, true},
      {"disabled", false, false, 1, false},
      {"auto-repeat", true, false, 1 | (LPARAM{1} << 30), false},
      {"hot key held", true, true, 1, false},
  };
  RunDialog(main, [&](CTolvaneDlg& d) {
    SetForegroundWindow(d.GetSafeHwnd());
    PumpPending();
    ASSERT_EQ(GetActiveWindow(), d.GetSafeHwnd());
    SetFocus(List());
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      const std::string mod = std::string("Mods/Oars ") + c.label;
      MakeGameFolder(mod);
      EnableWindow(d.GetSafeHwnd(), c.enabled);
      d.m_refreshKey.SetHotKeyHeld(c.hotKeyHeld);
      const std::size_t before = Rows(List()).size();
      PostMessageW(List(), WM_KEYDOWN, VK_F5, c.keyData);
      PumpPending();
      EXPECT_EQ(Rows(List()).size(), before + (c.refreshes ? 1 : 0));
      EnableWindow(d.GetSafeHwnd(), TRUE);
      d.m_refreshKey.SetHotKeyHeld(false);
      PostMessageW(List(), WM_KEYDOWN, VK_F5, 1);  // catches up for the next case
      PumpPending();
    }
  });
}

}  // namespace
}  // namespace tolvane::testing
