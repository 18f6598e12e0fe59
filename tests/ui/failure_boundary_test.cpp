// The one failure boundary: what fails is logged, told once in a message
// that names the log, never inside a paint, and leaves nothing stuck.

#include "ui/win32/failure_boundary.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "archive_intake_fixture.h"
#include "library/file_system_faults.h"
#include "library/program_log.h"

namespace tolvane::testing {
namespace {

// The dialog's boxes, answered at once, with whether a test window was
// painting as each showed.
bool g_painting = false;
class RecordingWindow final : public DialogWindow {
 public:
  struct Shown {
    std::wstring text;
    std::wstring caption;
    bool duringPaint;
  };
  int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned) override {
    shown.push_back({text, caption, g_painting});
    return IDYES;
  }
  std::optional<std::wstring> ShellOpen(const std::wstring&) override { return std::nullopt; }
  std::optional<std::wstring> ChooseArchive(const ArchiveDialogRequest&) override { return std::nullopt; }
  std::optional<std::wstring> ChooseFolder(const std::wstring&, const std::wstring&) override { return std::nullopt; }
  std::vector<Shown> shown;
};

class FailureBoundaryTest : public ArchiveIntakeTest {
 protected:
  FailureBoundaryTest() {
    dialog.folders.localAppData = temp.Path("Local");
    temp.MakeFolder("Local");
    UseProgramLog(&dialog.folders);
    main.UseDialogWindow(window);
  }
  ~FailureBoundaryTest() override { UseProgramLog(nullptr); }
  std::wstring LogPath() const { return temp.Path("Local") + L"\\Tolvane\\Tolvane.log"; }
  std::string Log() const { return temp.ReadFile("Local/Tolvane/Tolvane.log"); }

  RecordingWindow window;
};

// The second mod's move throws, as a kill would stop it: the first stays
// placed and listed, one message names the log, the log says where it
// failed, and the controls and the cursor are back.
TEST_F(FailureBoundaryTest, AWorkerThatThrowsHalfWayEndsWithTheListRebuiltAndOneMessage) {
  const std::vector<std::wstring> paths = Downloads({{"Sails.zip", ModZip("Sails")}, {"Oars.zip", ModZip("Oars")}});
  RunDialog(main, [&](CTolvaneDlg& d) {
    {
      const ScopedFileSystemFaults faults({.stopBeforeChange = 2});
      Drop(d, paths);
      WaitForInstalls(d);
    }
    PumpPending();
    EXPECT_TRUE(GameExists("Mods/Sails"));
    EXPECT_FALSE(GameExists("Mods/Oars"));
    EXPECT_EQ(Rows(List()), (std::vector<std::wstring>{L"Anchors", L"Sails*", L"Ships*"}));
    for (int id : {IDC_MOD_LIST, IDC_INSTALL_MOD, IDC_MOD_SUPPORT}) EXPECT_TRUE(IsWindowEnabled(d.GetDlgItem(id))) << id;
    EXPECT_FALSE(IsWindowVisible(d.GetDlgItem(IDC_STOP_INSTALL)));
    d.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(d.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
  });
  ASSERT_EQ(window.shown.size(), 2u);
  EXPECT_EQ(window.shown[0].caption, kQuestion);
  EXPECT_EQ(window.shown[1].caption, L"Tolvane");
  EXPECT_EQ(window.shown[1].text,
            L"Tolvane could not finish the install: an unknown error. Details are in " + LogPath() + L".");
  EXPECT_NE(Log().find("  Failure in the worker: an unknown error\r\n"), std::string::npos) << Log();
}

// A window whose paint fails at the boundary, as the dialog's would.
LRESULT CALLBACK FailingPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  BeginPaint(window, &paint);
  g_painting = true;
  win32::GuardedCall(L"a test's paint", L"drawing its window", 0, []() -> int {
    throw std::runtime_error("the brush is gone");
  });
  g_painting = false;
  EndPaint(window, &paint);
  return 0;
}

// Two paints fail: the player hears of it once, after the paint, with the
// exception's words; the log holds both.
TEST_F(FailureBoundaryTest, AFailureInsideAPaintShowsItsMessageOnceAfterThePaint) {
  WNDCLASSW kind{};
  kind.lpfnWndProc = FailingPaint;
  kind.hInstance = GetModuleHandleW(nullptr);
  kind.lpszClassName = L"TolvaneFailingPaint";
  RegisterClassW(&kind);
  RunDialog(main, [&](CTolvaneDlg&) {
    const HWND painted = CreateWindowW(kind.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                                       nullptr, nullptr, kind.hInstance, nullptr);
    for (int paint = 0; paint < 2; ++paint) {
      InvalidateRect(painted, nullptr, TRUE);
      UpdateWindow(painted);
    }
    EXPECT_TRUE(window.shown.empty()) << "not inside the paint";
    PumpPending();
    DestroyWindow(painted);
  });
  UnregisterClassW(kind.lpszClassName, kind.hInstance);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_FALSE(window.shown[0].duringPaint);
  EXPECT_EQ(window.shown[0].text,
            L"Tolvane could not finish drawing its window: the brush is gone. Details are in " + LogPath() + L".");
  const std::string log = Log();
  const std::string line = "  Failure in a test's paint: the brush is gone\r\n";
  const std::size_t first = log.find(line);
  ASSERT_NE(first, std::string::npos) << log;
  EXPECT_NE(log.find(line, first + 1), std::string::npos) << log;
}

// A Win32 error and an HRESULT are told in the system's words with their number.
TEST(DescribeFailure, NamesTheSystemErrorAndItsNumber) {
  const auto described = [](auto&& error) { return win32::DescribeFailure(std::make_exception_ptr(error)); };
  const std::wstring denied = described(std::system_error(ERROR_ACCESS_DENIED, std::system_category()));
  EXPECT_NE(denied.find(L"(error 5)"), std::wstring::npos) << denied;
  EXPECT_GT(denied.size(), std::wstring(L" (error 5)").size());
  const std::wstring hresult = described(std::system_error(static_cast<int>(E_OUTOFMEMORY), std::system_category()));
  EXPECT_NE(hresult.find(L"(HRESULT 0x8007000E)"), std::wstring::npos) << hresult;
  EXPECT_EQ(described(std::bad_alloc()), L"there is not enough memory");
  EXPECT_EQ(described(42), L"an unknown error");
}

}  // namespace
}  // namespace tolvane::testing
