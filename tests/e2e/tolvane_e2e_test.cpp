// The built Tolvane.exe, started on a prepared game folder in the prefix's
// Documents and inspected from this second process.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop_capture.h"
#include "ui/gdi_handles.h"
#include "res/resource.h"
#include "support/test_recycle_bin.h"
#include "support/zip_writer.h"
#include "ui/scaled_length.h"

namespace {

using tolvane::Scaled;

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

// A visible dialog box of any process with this caption, waited for a while.
HWND WaitForBox(const wchar_t* caption) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    const HWND found = FindWindowW(L"#32770", caption);
    if (found != nullptr && IsWindowVisible(found)) return found;
    Sleep(100);
  }
  return nullptr;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(GameFolder());
    fs::create_directories(GameFolder() / L"Mods" / L"Ships");
    fs::create_directories(GameFolder() / L"inactivemods" / L"Anchors");
    std::ofstream(GameFolder() / L"Mods" / L"Ships" / L"readme.html") << "<h1>Ships</h1><p>Tall ships.</p>";
    std::ofstream(GameFolder() / L"Prefs.ini") << "[Gameplay]\nEnableMods=1\n";
  }
  void TearDown() override {
    for (PROCESS_INFORMATION& process : processes_) {
      if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process.hProcess, 1);
      CloseHandle(process.hProcess);
    }
    fs::remove_all(GameFolder());
  }
  // Starts Tolvane.exe with `arguments`; its process handle.
  HANDLE Start(const std::wstring& arguments = {}) {
    std::wstring command = L"\"" + tolvane::snapshot::WindowsPath(TOLVANE_EXE) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
      return nullptr;
    }
    CloseHandle(process.hThread);
    processes_.push_back(process);
    return process.hProcess;
  }
  // The first start: its dialog once shown.
  void StartFirst(const std::wstring& arguments = {}) {
    ASSERT_NE(Start(arguments), nullptr);
    dialog_ = WaitForBox(L"Tolvane");
    ASSERT_NE(dialog_, nullptr) << "the dialog did not show";
  }
  void Close() {
    PostMessageW(dialog_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(processes_.front().hProcess, 30000), WAIT_OBJECT_0);
  }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }

  std::vector<PROCESS_INFORMATION> processes_;
  HWND dialog_ = nullptr;
};

std::wstring RowText(HWND list, int row) {
  wchar_t text[256] = {};
  SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
  return text;
}

// Real input reaches the program late under Wine: its effect is awaited
// for a few seconds at most, and the caller asserts the effect itself.
bool WaitFor(const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (done()) return true;
    Sleep(100);
  }
  return done();
}

// The scale the program draws with: the prefix's DPI over 96.
double DpiScale() {
  const tolvane::win32::WindowDc screen = tolvane::win32::GetWindowDc(nullptr);
  return screen ? GetDeviceCaps(screen.get().dc, LOGPIXELSX) / 96.0 : 1.0;
}

// The centre of the row's check-box glyph (x S(10) to S(30), centred in the
// row), in screen coordinates.
POINT CheckBoxCentre(HWND list, int row) {
  RECT rect{};
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  POINT point{rect.left + Scaled(20, DpiScale()), (rect.top + rect.bottom) / 2};
  MapWindowPoints(list, HWND_DESKTOP, &point, 1);
  return point;
}

// One mouse event at a screen point. Every event carries its position:
// under Wine the X pointer's own earlier position can arrive after a move
// (seen in the first run on a new prefix), and a button event without a
// position would land there.
INPUT MouseInput(DWORD flags, POINT screen) {
  const auto normal = [](LONG pixel, int size) { return static_cast<LONG>((pixel * 65536LL + size - 1) / size); };
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = normal(screen.x, GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = normal(screen.y, GetSystemMetrics(SM_CYSCREEN));
  input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

// Moves the real pointer there; whether the system reports it there.
bool MovePointer(POINT screen) {
  INPUT move = MouseInput(0, screen);
  SendInput(1, &move, sizeof(INPUT));
  return WaitFor([&] {
    POINT now{};
    GetCursorPos(&now);
    return now.x == screen.x && now.y == screen.y;
  });
}

void ClickLeftButton(POINT screen) {
  INPUT inputs[2] = {MouseInput(MOUSEEVENTF_LEFTDOWN, screen), MouseInput(MOUSEEVENTF_LEFTUP, screen)};
  SendInput(2, inputs, sizeof(INPUT));
}

// One press and release of a key, to whichever window has the focus.
void PressKey(WORD key) {
  INPUT inputs[2] = {};
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
  }
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// The desktop as it shows now, saved beside the results as
// NAME-<DPI>dpi.png.
bool SaveScreenshot(const std::string& name) {
  const char* dpi = std::getenv("TOLVANE_DPI");
  const std::string file = "/" + name + "-" + (dpi != nullptr ? dpi : "96") + "dpi.png";
  const std::wstring shot =
      tolvane::snapshot::WindowsPath(std::wstring(TOLVANE_RESULTS) + std::wstring(file.begin(), file.end()));
  return tolvane::snapshot::SavePng(tolvane::snapshot::CaptureDesktop(), shot);
}

TEST_F(ProgramTest, ShowsTheCatalogSwitchesModSupportAndCloses) {
  StartFirst();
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
  EXPECT_TRUE(SaveScreenshot("e2e"));

  SendMessageW(Item(IDC_MOD_SUPPORT), BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(Item(IDC_MOD_SUPPORT), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_FALSE(IsWindowEnabled(list));
  EXPECT_NE(ReadFile(GameFolder() / L"Prefs.ini").find("EnableMods=0"), std::string::npos);

  Close();
}

}  // namespace

namespace {

// Archives in a folder whose name has spaces, as a file browser passes them.
class OpenWithTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    fs::create_directories(Downloads());
  }
  void TearDown() override {
    ProgramTest::TearDown();
    fs::remove_all(Downloads());
  }
  static fs::path Downloads() { return GameFolder().parent_path().parent_path() / L"Mod downloads here"; }
  static std::wstring Archive(const std::string& mod) {
    const fs::path path = Downloads() / (std::wstring(mod.begin(), mod.end()) + L" archive.zip");
    std::ofstream(path, std::ios::binary) << tolvane::testing::MakeZip({{mod + "/readme.html", "<h1>" + mod + "</h1>"}});
    return L"\"" + path.wstring() + L"\"";
  }
  // Answers the activation question from this process.
  static bool AnswerYes() {
    const HWND box = WaitForBox(L"Should this mod be activated?");
    if (box == nullptr) return false;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    for (int attempt = 0; attempt < 300 && IsWindow(box); ++attempt) Sleep(100);
    return !IsWindow(box);
  }
  // The rows once `count` are listed, waited for a while.
  std::vector<std::wstring> RowsOnce(int count) const {
    const HWND list = Item(IDC_MOD_LIST);
    for (int attempt = 0; attempt < 300 && SendMessageW(list, LB_GETCOUNT, 0, 0) < count; ++attempt) Sleep(100);
    std::vector<std::wstring> rows;
    const int listed = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < listed; ++row) rows.push_back(RowText(list, row));
    return rows;
  }
};

// "Open with": the first start installs its archive once the dialog shows;
// a second start, while that install still asks its question, hands its
// archive to the first window and ends; that archive installs after.
TEST_F(OpenWithTest, ArchivesNamedAtStartInstallInTheOneWindow) {
  StartFirst(Archive("Sails"));
  const HANDLE second = Start(Archive("Oars"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WaitForSingleObject(second, 60000), WAIT_OBJECT_0) << "the second start ended";
  ASSERT_TRUE(AnswerYes()) << "the first archive's question";
  ASSERT_TRUE(AnswerYes()) << "the handed-over archive's question";
  EXPECT_EQ(RowsOnce(4), (std::vector<std::wstring>{L"Anchors", L"Oars", L"Sails", L"Ships"}));
  EXPECT_TRUE(fs::exists(GameFolder() / L"Mods" / L"Sails" / L"readme.html"));
  EXPECT_TRUE(fs::exists(GameFolder() / L"Mods" / L"Oars" / L"readme.html"));
  Close();
}

// A first start before the game has made its folder: an archive named at
// start installs, and the switch writes the game's settings and shows them.
TEST_F(OpenWithTest, AFirstStartBeforeTheGameHasMadeItsFolder) {
  fs::remove_all(GameFolder().parent_path());
  StartFirst(Archive("Sails"));
  ASSERT_TRUE(AnswerYes());
  EXPECT_EQ(RowsOnce(1), std::vector<std::wstring>{L"Sails"});
  EXPECT_TRUE(fs::exists(GameFolder() / L"Mods" / L"Sails" / L"readme.html"));
  const HWND check = Item(IDC_MOD_SUPPORT);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  SendMessageW(check, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_TRUE(IsWindowEnabled(Item(IDC_MOD_LIST)));
  EXPECT_NE(ReadFile(GameFolder() / L"Prefs.ini").find("EnableMods=1"), std::string::npos);
  Close();
}

// Two archives that cannot install: one message names each with its cause.
// Its picture is saved beside the results.
TEST_F(OpenWithTest, AFailedInstallNamesEachArchiveAndWhy) {
  const fs::path broken = Downloads() / L"Broken archive.zip";
  const fs::path loose = Downloads() / L"Notes only.zip";
  std::ofstream(broken, std::ios::binary) << "not a zip";
  std::ofstream(loose, std::ios::binary) << tolvane::testing::MakeZip({{"notes.txt", "no mod here"}});
  StartFirst(L"\"" + broken.wstring() + L"\" \"" + loose.wstring() + L"\"");
  const HWND box = WaitForBox(L"No valid mod found");
  ASSERT_NE(box, nullptr);
  wchar_t text[1024] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 1024);
  const std::wstring shown = text;
  EXPECT_NE(shown.find(L"Broken archive.zip: not a zip archive"), std::wstring::npos) << shown;
  EXPECT_NE(shown.find(L"Notes only.zip: holds no mod folder"), std::wstring::npos) << shown;
  Sleep(500);
  EXPECT_TRUE(SaveScreenshot("e2e-install-failure"));
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([box] { return !IsWindow(box); }));
  Close();
}

// An archive of 20,000 small files in 50 folders, as some mods ship.
std::string ManyFilesArchive(const std::string& mod) {
  std::vector<tolvane::testing::ZipEntry> entries;
  for (int folder = 0; folder < 50; ++folder) {
    for (int file = 0; file < 400; ++file) {
      entries.push_back({mod + "/data" + std::to_string(folder) + "/part" + std::to_string(file) + ".xml",
                         "<part folder=\"" + std::to_string(folder) + "\" n=\"" + std::to_string(file) + "\"/>"});
    }
  }
  return tolvane::testing::MakeZip(entries);
}

// Every file below a folder with its bytes.
std::vector<std::pair<std::wstring, std::string>> FilesBelow(const fs::path& folder) {
  std::vector<std::pair<std::wstring, std::string>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.emplace_back(entry.path().lexically_relative(folder).wstring(), ReadFile(entry));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Asks the dialog for an answer every 50 ms from a thread of its own and
// keeps the longest wait.
class Pinger {
 public:
  explicit Pinger(HWND dialog) : dialog_(dialog), thread_([this] { Ping(); }) {}
  ~Pinger() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  double LongestMs() const { return longestMs_; }

 private:
  void Ping() {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    while (!stop_) {
      LARGE_INTEGER before{};
      LARGE_INTEGER after{};
      DWORD_PTR ignored = 0;
      QueryPerformanceCounter(&before);
      SendMessageTimeoutW(dialog_, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &ignored);
      QueryPerformanceCounter(&after);
      longestMs_ = std::max(longestMs_.load(), 1000.0 * (after.QuadPart - before.QuadPart) / frequency.QuadPart);
      Sleep(50);
    }
  }

  HWND dialog_;
  std::atomic<bool> stop_{false};
  std::atomic<double> longestMs_{0};
  std::thread thread_;
};

// An install of 20,000 files handed to the running window: the window
// answers throughout, the progress rises, Cancel half-way leaves both mod
// folders as they were and no staging behind, and the archive then
// installs whole. Its picture in progress is saved beside the results.
TEST_F(OpenWithTest, ALongInstallNeverFreezesTheWindowAndCancels) {
  const fs::path archive = Downloads() / L"Many files.zip";
  std::ofstream(archive, std::ios::binary) << ManyFilesArchive("Many");
  StartFirst();
  const auto mods = FilesBelow(GameFolder() / L"Mods");
  const auto inactive = FilesBelow(GameFolder() / L"inactivemods");
  Pinger pinger(dialog_);
  const HWND progress = Item(IDC_INSTALL_PROGRESS);
  const auto position = [progress] { return static_cast<int>(SendMessageW(progress, PBM_GETPOS, 0, 0)); };

  ASSERT_NE(Start(L"\"" + archive.wstring() + L"\""), nullptr);
  ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(progress) && position() > 0; })) << "the progress shows";
  const int early = position();
  ASSERT_TRUE(WaitFor([&] { return position() >= 300; })) << "the progress rises";
  EXPECT_GT(position(), early);
  EXPECT_TRUE(SaveScreenshot("e2e-install-progress"));
  SendMessageW(Item(IDC_STOP_INSTALL), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(Item(IDC_INSTALL_MOD)) && !IsWindowVisible(progress); }));
  EXPECT_EQ(FindWindowW(L"#32770", L"No valid mod found"), nullptr) << "a cancel is no failure";
  EXPECT_EQ(FilesBelow(GameFolder() / L"Mods"), mods);
  EXPECT_EQ(FilesBelow(GameFolder() / L"inactivemods"), inactive);
  EXPECT_FALSE(fs::exists(GameFolder() / L"TempMods") && !fs::is_empty(GameFolder() / L"TempMods"));

  const auto started = std::chrono::steady_clock::now();
  ASSERT_NE(Start(L"\"" + archive.wstring() + L"\""), nullptr);
  ASSERT_TRUE(AnswerYes());
  EXPECT_EQ(RowsOnce(3), (std::vector<std::wstring>{L"Anchors", L"Many", L"Ships"}));
  const double installSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::size_t placed = 0;
  for (const auto& entry : fs::recursive_directory_iterator(GameFolder() / L"Mods" / L"Many")) {
    placed += entry.is_regular_file();
  }
  EXPECT_EQ(placed, 20000u);
  pinger.Stop();
  EXPECT_LE(pinger.LongestMs(), 250.0);
  std::printf("longest answer while installing: %.0f ms; the whole install: %.1f s\n", pinger.LongestMs(),
              installSeconds);
  Close();
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

// A second start without arguments brings the running dialog to the front
// (here: from behind a window of this process) and ends.
TEST_F(ProgramTest, SecondStartBringsTheWindowForward) {
  StartFirst();
  WNDCLASSW kind{};
  kind.lpfnWndProc = PlainWindowProc;
  kind.lpszClassName = L"TolvaneE2eFront";
  RegisterClassW(&kind);
  const HWND front = CreateWindowExW(0, kind.lpszClassName, L"In front", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                     200, nullptr, nullptr, nullptr, nullptr);
  SetForegroundWindow(front);
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  ASSERT_EQ(GetForegroundWindow(), front);
  const HANDLE second = Start();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WaitForSingleObject(second, 60000), WAIT_OBJECT_0) << "the second start ended";
  // Activation crosses processes: the system settles it a moment later.
  for (int attempt = 0; attempt < 100 && GetForegroundWindow() != dialog_; ++attempt) Sleep(100);
  EXPECT_EQ(GetForegroundWindow(), dialog_);
  DestroyWindow(front);
  Close();
}

class ProgramInputTest : public ProgramTest {
 protected:
  // Where Anchors lies on disk and in its row's item data, as one word.
  std::string AnchorsState(HWND list) const {
    const bool active = fs::exists(GameFolder() / L"Mods" / L"Anchors");
    const bool inactive = fs::exists(GameFolder() / L"inactivemods" / L"Anchors");
    const LRESULT data = SendMessageW(list, LB_GETITEMDATA, 0, 0);
    if (active && !inactive && data == 1) return "active";
    if (inactive && !active && data == 0) return "inactive";
    return "folder " + std::string(active ? "in Mods " : "") + (inactive ? "in inactivemods " : "") +
           "item data " + std::to_string(data);
  }
};

// Mods whose rows fill more than the list, each either in Mods or in
// inactivemods.
class ProgramKeysTest : public ProgramTest {
 protected:
  static constexpr const wchar_t* kMods[] = {L"Anchors", L"Buoys", L"Compass", L"Decks",
                                             L"Lanterns", L"Oars",  L"Sails",   L"Ships"};
  void SetUp() override {
    ProgramTest::SetUp();
    for (const wchar_t* mod : kMods) {
      if (!fs::exists(GameFolder() / L"Mods" / mod)) fs::create_directories(GameFolder() / L"inactivemods" / mod);
    }
  }
  // Where each mod's folder lies: "Mods", "inactivemods" or "gone", in the
  // order of kMods.
  static std::vector<std::string> Places() {
    std::vector<std::string> places;
    for (const wchar_t* mod : kMods) {
      const bool active = fs::exists(GameFolder() / L"Mods" / mod);
      const bool inactive = fs::exists(GameFolder() / L"inactivemods" / mod);
      places.push_back(active && !inactive ? "Mods" : inactive && !active ? "inactivemods" : active ? "both" : "gone");
    }
    return places;
  }
  static std::vector<std::string> With(std::vector<std::string> places, const wchar_t* mod, const char* place) {
    for (std::size_t i = 0; i < places.size(); ++i) {
      if (std::wstring(kMods[i]) == mod) places[i] = place;
    }
    return places;
  }
  // A point on the row's text, right of its check box.
  POINT OnText(int row) const {
    const HWND list = Item(IDC_MOD_LIST);
    RECT rect{};
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
    POINT point{rect.left + Scaled(120, DpiScale()), (rect.top + rect.bottom) / 2};
    MapWindowPoints(list, HWND_DESKTOP, &point, 1);
    return point;
  }
  int Selection() const { return static_cast<int>(SendMessageW(Item(IDC_MOD_LIST), LB_GETCURSEL, 0, 0)); }
  void Click(POINT screen) const {
    ASSERT_TRUE(MovePointer(screen));
    ClickLeftButton(screen);
  }
  // Answers the deletion question with Yes from this process.
  static bool AnswerDeletion() {
    const HWND box = WaitForBox(L"Delete mod");
    if (box == nullptr) return false;
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    return WaitFor([box] { return !IsWindow(box); });
  }
};

// The keys act on the row last clicked, not on the list's earlier keyboard
// selection.
TEST_F(ProgramKeysTest, KeysActOnTheRowClicked) {
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  ASSERT_EQ(RowText(list, 3), L"Decks");
  SetForegroundWindow(dialog_);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog_; }));
  PressKey(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return Selection() == 1; })) << "the keyboard selection";

  std::vector<std::string> expected = Places();
  Click(OnText(3));
  ASSERT_TRUE(WaitFor([&] { return Selection() == 3; })) << "the click selects its row";
  PressKey(VK_SPACE);
  expected = With(expected, L"Decks", "Mods");
  EXPECT_TRUE(WaitFor([&] { return Places() == expected; })) << "Space switches the clicked mod only";
  EXPECT_EQ(Places(), expected);

  Click(OnText(4));
  ASSERT_TRUE(WaitFor([&] { return Selection() == 4; }));
  PressKey(VK_DELETE);
  ASSERT_TRUE(AnswerDeletion());
  expected = With(expected, L"Lanterns", "gone");
  EXPECT_TRUE(WaitFor([&] { return Places() == expected; })) << "Delete removes the clicked mod only";
  EXPECT_EQ(Places(), expected);

  ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 7; }));
  Click(OnText(1));
  ASSERT_TRUE(WaitFor([&] { return Selection() == 1; }));
  PressKey(VK_DOWN);
  EXPECT_TRUE(WaitFor([&] { return Selection() == 2; })) << "Down moves on from the clicked row";
  PressKey(VK_SPACE);
  expected = With(expected, L"Compass", "Mods");
  EXPECT_TRUE(WaitFor([&] { return Places() == expected; })) << "Space after Down";
  EXPECT_EQ(Places(), expected);
  Close();
}

// A deletion through the row's menu sends the mod's folder, with what the
// player put in it, to the Recycle Bin.
TEST_F(ProgramKeysTest, ADeletionThroughTheMenuGoesToTheRecycleBin) {
  const tolvane::testing::TestRecycleBin bin(tolvane::testing::TestRecycleBin::Start::kTrash);
  std::ofstream(GameFolder() / L"inactivemods" / L"Anchors" / L"notes.txt") << "my own notes";
  StartFirst();
  ASSERT_EQ(RowText(Item(IDC_MOD_LIST), 0), L"Anchors");
  const POINT row = OnText(0);
  ASSERT_TRUE(MovePointer(row));
  INPUT click[2] = {MouseInput(MOUSEEVENTF_RIGHTDOWN, row), MouseInput(MOUSEEVENTF_RIGHTUP, row)};
  SendInput(2, click, sizeof(INPUT));
  ASSERT_TRUE(WaitFor([] { return FindWindowW(L"#32768", nullptr) != nullptr; })) << "the row's menu";
  for (const WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) PressKey(key);  // "Delete mod"
  ASSERT_TRUE(AnswerDeletion());
  EXPECT_TRUE(WaitFor([] { return !fs::exists(GameFolder() / L"inactivemods" / L"Anchors"); }));
  EXPECT_EQ(ReadFile(bin.Files() / L"Anchors" / L"notes.txt"), "my own notes");
  Close();
}

// The list cut so that its last row shows only its upper part with its
// check box: a click on that check box switches that mod, even though the
// row is scrolled into view once it is selected.
TEST_F(ProgramKeysTest, AClickOnThePartlyShownLastRowsCheckBoxSwitchesIt) {
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  RECT row{};
  SendMessageW(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
  RECT frame{};
  GetWindowRect(list, &frame);
  RECT client{};
  GetClientRect(list, &client);
  const int border = (frame.bottom - frame.top) - client.bottom;
  MapWindowPoints(HWND_DESKTOP, dialog_, reinterpret_cast<POINT*>(&frame), 2);
  const int shown = Scaled(36, DpiScale());  // the check box's band ends S(32) below a row of S(45)
  SetWindowPos(list, nullptr, 0, 0, frame.right - frame.left, row.top + shown + border, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(WaitFor([&] {
    RECT now{};
    GetClientRect(list, &now);
    return now.bottom == row.top + shown;
  }));
  ASSERT_EQ(RowText(list, 3), L"Decks");
  const std::vector<std::string> expected = With(Places(), L"Decks", "Mods");
  Click(CheckBoxCentre(list, 3));
  EXPECT_TRUE(WaitFor([&] { return Places() == expected; }));
  EXPECT_EQ(Places(), expected);
  Close();
}

TEST_F(ProgramInputTest, AClickOnACheckBoxMovesTheModAndBack) {
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  ASSERT_EQ(RowText(list, 0), L"Anchors");
  ASSERT_EQ(AnchorsState(list), "inactive");
  const POINT glyph = CheckBoxCentre(list, 0);
  ASSERT_EQ(WindowFromPoint(glyph), list);
  ASSERT_TRUE(MovePointer(glyph));

  ClickLeftButton(glyph);
  WaitFor([&] { return AnchorsState(list) == "active"; });
  EXPECT_EQ(AnchorsState(list), "active");

  // Soon after the first, this click may arrive as a double click, whose
  // release switches the mod just the same.
  ClickLeftButton(glyph);
  WaitFor([&] { return AnchorsState(list) == "inactive"; });
  EXPECT_EQ(AnchorsState(list), "inactive");
  Close();
}

}  // namespace
