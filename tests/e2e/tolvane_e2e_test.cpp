// The built Tolvane.exe, started on a prepared game folder in the prefix's
// Documents and inspected from this second process.

#include <gtest/gtest.h>

#include <windows.h>

#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop_capture.h"
#include "res/resource.h"

namespace {

namespace fs = std::filesystem;

fs::path GameFolder() {
  wchar_t documents[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents);
  return fs::path(documents) / L"My Games" / L"Orlath";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(GameFolder());
    fs::create_directories(GameFolder() / L"Mods" / L"Ships");
    fs::create_directories(GameFolder() / L"inactivemods" / L"Anchors");
    std::ofstream(GameFolder() / L"Mods" / L"Ships" / L"readme.html") << "<h1>Ships</h1><p>Tall ships.</p>";
    std::ofstream(GameFolder() / L"Prefs.ini") << "[Gameplay]\nEnableMods=1\n";
    std::wstring command = L"\"" + tolvane::snapshot::WindowsPath(TOLVANE_EXE) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process_));
    CloseHandle(process_.hThread);
    for (int attempt = 0; attempt < 600 && dialog_ == nullptr; ++attempt) {
      const HWND found = FindWindowW(L"#32770", L"Tolvane");
      if (found != nullptr && IsWindowVisible(found)) dialog_ = found;
      else Sleep(100);
    }
  }
  void TearDown() override {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hProcess);
    fs::remove_all(GameFolder());
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }

  PROCESS_INFORMATION process_{};
  HWND dialog_ = nullptr;
};

std::wstring RowText(HWND list, int row) {
  wchar_t text[256] = {};
  SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(ProgramTest, ShowsTheCatalogSwitchesModSupportAndCloses) {
  ASSERT_NE(dialog_, nullptr) << "the dialog did not show";
  const HWND list = Item(IDC_MOD_LIST);
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(RowText(list, 0), L"Anchors");
  EXPECT_EQ(RowText(list, 1), L"Ships");
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 0, 0), 0);
  EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 1);
  EXPECT_EQ(SendMessageW(Item(IDC_MOD_SUPPORT), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(IsWindowEnabled(list));

  // The picture of the dialog as it first shows, saved beside the results.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(dialog_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
  Sleep(1000);
  const char* dpi = std::getenv("TOLVANE_DPI");
  const std::string name = std::string("/e2e-") + (dpi != nullptr ? dpi : "96") + "dpi.png";
  const std::wstring shot =
      tolvane::snapshot::WindowsPath(std::wstring(TOLVANE_RESULTS) + std::wstring(name.begin(), name.end()));
  EXPECT_TRUE(tolvane::snapshot::SavePng(tolvane::snapshot::CaptureDesktop(), shot));

  SendMessageW(Item(IDC_MOD_SUPPORT), BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(Item(IDC_MOD_SUPPORT), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowEnabled(list));
  EXPECT_NE(ReadFile(GameFolder() / L"Prefs.ini").find("EnableMods=0"), std::string::npos);

  PostMessageW(dialog_, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 30000), WAIT_OBJECT_0);
}

}  // namespace
