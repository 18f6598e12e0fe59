// The dialog's window seam: the cursor while an install works.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "archive_intake_fixture.h"

namespace tolvane::testing {
namespace {

// The busy cursor while an install works, the arrow while its box is open
// and once it has ended, whether it installed or failed. The dialog stays
// enabled; its list is off from the start until after the rebuild.
TEST_F(ArchiveIntakeTest, CursorAtEachStepOfAnInstall) {
  const struct {
    const char* label;
    std::string bytes;
    std::wstring box;
  } cases[] = {
      {"installed", ModZip("Sails"), kQuestion},
      {"failed", "not a zip", kFailure},
  };
  const HCURSOR busy = LoadCursorW(nullptr, MainDialogWindow::BusyCursor());
  const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
  CTolvaneDlg real(dialog.folders);
  RunDialog(real, [&](CTolvaneDlg& d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      const std::vector<std::wstring> paths = Downloads({{"mod.zip", c.bytes}});
      HCURSOR atBox = nullptr;
      HCURSOR overDialog = nullptr;
      DialogAnswerer box(c.box, [&](HWND shown) {
        atBox = GetCursor();
        d.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(d.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        overDialog = GetCursor();
        EndBox(shown);
      });
      SentMessageRecorder steps({WM_ENABLE, LB_RESETCONTENT});
      Drop(d, paths);
      WaitForInstalls(d);
      EXPECT_TRUE(box.answered);
      EXPECT_EQ(atBox, arrow);
      std::vector<SentMessageRecorder::Sent> order;
      for (const auto& step : steps.sent) {
        if (step.window == d.GetDlgItem(IDC_MOD_LIST)) order.push_back(step);
      }
      ASSERT_EQ(order.size(), 3u);
      const auto& disabled = order.front();
      const auto& rebuilt = order[order.size() - 2];
      const auto& enabled = order.back();
      EXPECT_EQ(disabled.message, static_cast<UINT>(WM_ENABLE));
      EXPECT_EQ(disabled.wParam, static_cast<WPARAM>(FALSE));
      EXPECT_EQ(rebuilt.message, static_cast<UINT>(LB_RESETCONTENT));
      EXPECT_EQ(enabled.message, static_cast<UINT>(WM_ENABLE));
      EXPECT_EQ(enabled.wParam, static_cast<WPARAM>(TRUE));
      // The pointer may rest on any window; over the dialog it says busy
      // while the install runs, and no more once it has ended.
      EXPECT_EQ(overDialog, busy);
      d.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(d.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      EXPECT_NE(GetCursor(), busy);
      EXPECT_EQ(GetCursor(), arrow);
    }
  });
}

}  // namespace
}  // namespace tolvane::testing
