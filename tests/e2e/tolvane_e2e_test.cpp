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
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "desktop_capture.h"
#include "ui/win32/handles.h"
#include "library/platform/linux_host.h"
#include "library/unicode.h"
#include "res/resource.h"
#include "ui/dialog/main_dialog_mark.h"
#include "support/scoped_tmpfs.h"
#include "support/temp_folder.h"
#include "support/test_recycle_bin.h"
#include "support/zip_writer.h"
#include "tests/ui/accessible_reader.h"
#include "ui/win32/scaled_length.h"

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

// A visible message box with this caption, not the main dialog (which may
// share it), waited for a while.
HWND WaitForMessageBox(const wchar_t* caption) {
  for (int attempt = 0; attempt < 600; ++attempt) {
    for (HWND found = FindWindowExW(nullptr, nullptr, L"#32770", caption); found != nullptr;
         found = FindWindowExW(nullptr, found, L"#32770", caption)) {
      if (IsWindowVisible(found) && !tolvane::IsMainDialog(found)) return found;
    }
    Sleep(100);
  }
  return nullptr;
}

// The text of a message box, which may be another process's.
std::wstring MessageText(HWND box) {
  wchar_t text[1024] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 1024);
  return text;
}

// The window with the keyboard focus in the thread of `window`, which may
// be another process's.
HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

// Where the program keeps its window's size and place (the private
// prefix's registry): every test starts from none.
void ForgetWindowPlacement() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane"); }

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetWindowPlacement();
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
    ForgetWindowPlacement();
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
  // The first start: its dialog once shown, found by its mark.
  void StartFirst(const std::wstring& arguments = {}) {
    ASSERT_NE(Start(arguments), nullptr);
    dialog_ = nullptr;
    for (int attempt = 0; attempt < 600 && dialog_ == nullptr; ++attempt) {
      const HWND found = tolvane::FindMainDialog();
      if (found != nullptr && IsWindowVisible(found)) dialog_ = found;
      if (dialog_ == nullptr) Sleep(100);
    }
    ASSERT_NE(dialog_, nullptr) << "the dialog did not show";
  }
  // Closes the dialog of the first start (or of `process`) and waits for
  // that program's end.
  void Close() { Close(processes_.front().hProcess); }
  void Close(HANDLE process) {
    PostMessageW(dialog_, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process, 30000), WAIT_OBJECT_0);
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

RECT WindowRectOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

SIZE ClientSizeOf(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}

// Drags the window's bottom-right corner with the real mouse until the
// window is `size`, in a few steps as a hand would.
bool DragCornerTo(HWND window, SIZE size) {
  const RECT frame = WindowRectOf(window);
  const POINT corner{frame.right - 2, frame.bottom - 2};
  if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)) != HTBOTTOMRIGHT) return false;
  if (!MovePointer(corner)) return false;
  INPUT press = MouseInput(MOUSEEVENTF_LEFTDOWN, corner);
  SendInput(1, &press, sizeof(INPUT));
  const POINT end{corner.x + size.cx - (frame.right - frame.left), corner.y + size.cy - (frame.bottom - frame.top)};
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    const POINT at{corner.x + (end.x - corner.x) * step / kSteps, corner.y + (end.y - corner.y) * step / kSteps};
    INPUT move = MouseInput(0, at);
    SendInput(1, &move, sizeof(INPUT));
    Sleep(50);
  }
  INPUT release = MouseInput(MOUSEEVENTF_LEFTUP, end);
  SendInput(1, &release, sizeof(INPUT));
  return WaitFor([&] {
    const RECT now = WindowRectOf(window);
    return now.right - now.left == size.cx && now.bottom - now.top == size.cy;
  });
}

// Its centre, if the control shows there, inside the dialog's client area.
std::optional<POINT> ClickablePoint(HWND dialog, HWND control) {
  RECT client{};
  GetClientRect(dialog, &client);
  MapWindowPoints(dialog, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  const RECT rect = WindowRectOf(control);
  RECT inside{};
  IntersectRect(&inside, &rect, &client);
  if (!EqualRect(&inside, &rect) || !IsWindowVisible(control) || !IsWindowEnabled(control)) return std::nullopt;
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  if (WindowFromPoint(centre) != control) return std::nullopt;
  return centre;
}

// Dragged by its corner to 1600 x 1000: the list's client area takes the
// growth, every button stays inside the window and answers a real click;
// started again, the window opens at that size and place.
TEST_F(ProgramTest, AResizedWindowKeepsItsButtonsAndOpensAgainAtItsSize) {
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  const SIZE listBefore = ClientSizeOf(list);
  const RECT before = WindowRectOf(dialog_);
  const SIZE wanted{1600, 1000};
  ASSERT_LT(before.right - before.left, wanted.cx);
  ASSERT_LT(before.bottom - before.top, wanted.cy);
  SetWindowPos(dialog_, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // room to grow on the desktop
  SetForegroundWindow(dialog_);
  ASSERT_TRUE(DragCornerTo(dialog_, wanted)) << "the window did not take the size dragged to";

  // The window's new size reaches this process before the program has laid
  // its controls out for it.
  const SIZE growth{wanted.cx - (before.right - before.left), wanted.cy - (before.bottom - before.top)};
  const auto listGrew = [&] {
    const SIZE now = ClientSizeOf(list);
    return now.cx - listBefore.cx == growth.cx && now.cy - listBefore.cy == growth.cy;
  };
  EXPECT_TRUE(WaitFor(listGrew)) << ClientSizeOf(list).cx << " x " << ClientSizeOf(list).cy << " from "
                                 << listBefore.cx << " x " << listBefore.cy;
  const SIZE listAfter = ClientSizeOf(list);
  // Wine moves the controls of one layout one after the other: the list may
  // have grown over the check box's old place before the box has moved.
  for (const int id : {IDC_INSTALL_MOD, IDC_GET_MODS, IDC_OPEN_GAME_FOLDER, IDC_MOD_SUPPORT}) {
    EXPECT_TRUE(WaitFor([&] { return ClickablePoint(dialog_, Item(id)).has_value(); })) << id;
  }
  Sleep(500);
  EXPECT_TRUE(SaveScreenshot("e2e-resized"));

  const std::optional<POINT> check = ClickablePoint(dialog_, Item(IDC_MOD_SUPPORT));
  ASSERT_TRUE(check && MovePointer(*check));
  ClickLeftButton(*check);
  EXPECT_TRUE(WaitFor([] { return ReadFile(GameFolder() / L"Prefs.ini").find("EnableMods=0") != std::string::npos; }));
  const std::optional<POINT> install = ClickablePoint(dialog_, Item(IDC_INSTALL_MOD));
  ASSERT_TRUE(install && MovePointer(*install));
  ClickLeftButton(*install);
  const HWND picker = WaitForBox(L"Install new mod");
  ASSERT_NE(picker, nullptr) << "the install button's file dialog";
  PostMessageW(picker, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([picker] { return !IsWindow(picker); }));

  const RECT resized = WindowRectOf(dialog_);
  Close();
  StartFirst();
  const RECT reopened = WindowRectOf(dialog_);
  EXPECT_TRUE(EqualRect(&reopened, &resized)) << reopened.left << "," << reopened.top << " " << reopened.right << ","
                                              << reopened.bottom;
  EXPECT_EQ(ClientSizeOf(Item(IDC_MOD_LIST)).cx, listAfter.cx);
  Sleep(500);
  EXPECT_TRUE(SaveScreenshot("e2e-reopened"));
  Close(processes_.back().hProcess);
}

// Closed maximised, the window comes back maximised, and stays so once the
// program runs idle.
TEST_F(ProgramTest, AWindowClosedMaximisedOpensMaximised) {
  StartFirst();
  ShowWindowAsync(dialog_, SW_MAXIMIZE);
  ASSERT_TRUE(WaitFor([&] { return IsZoomed(dialog_) != FALSE; }));
  Close();
  StartFirst();
  EXPECT_TRUE(WaitFor([&] { return IsZoomed(dialog_) != FALSE; }));
  Sleep(1000);
  EXPECT_TRUE(IsZoomed(dialog_));
  Close(processes_.back().hProcess);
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
  static std::wstring GameFolderSwitch(const fs::path& folder) {
    return L"/gamefolder \"" + folder.wstring() + L"\" ";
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

// The hand-over finds the dialog by its mark: not by its caption, which
// may change, and never a message box that shares it.
TEST_F(OpenWithTest, AHandOverFindsTheDialogByItsMarkNotItsCaption) {
  StartFirst();
  ASSERT_TRUE(SetWindowTextW(dialog_, L"Tolvane - another caption"));
  std::thread boxThread([] { MessageBoxW(nullptr, L"A box of another program", L"Tolvane", MB_OK); });
  const HWND box = WaitForBox(L"Tolvane");
  ASSERT_NE(box, nullptr);
  SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  const HANDLE second = Start(Archive("Oars"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WaitForSingleObject(second, 60000), WAIT_OBJECT_0) << "the second start ended";
  EXPECT_TRUE(AnswerYes()) << "the handed-over archive's question";
  EXPECT_EQ(RowsOnce(3), (std::vector<std::wstring>{L"Anchors", L"Oars", L"Ships"}));
  EXPECT_TRUE(IsWindow(box)) << "the box was left alone";
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  boxThread.join();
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

// Installed into a list longer than its window, the new mod's row is the
// current row and shows whole.
TEST_F(OpenWithTest, AnInstalledModShowsWholeInALongList) {
  for (int i = 0; i < 18; ++i) fs::create_directories(GameFolder() / L"inactivemods" / (L"Mod " + std::to_wstring(10 + i)));
  StartFirst(Archive("Zephyr"));
  ASSERT_TRUE(AnswerYes());
  const std::vector<std::wstring> rows = RowsOnce(21);
  ASSERT_EQ(rows.size(), 21u);
  ASSERT_EQ(rows.back(), L"Zephyr");
  const HWND list = Item(IDC_MOD_LIST);
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == 20; }));
  RECT row{};
  SendMessageW(list, LB_GETITEMRECT, 20, reinterpret_cast<LPARAM>(&row));
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_GE(row.top, client.top);
  EXPECT_LE(row.bottom, client.bottom) << "row " << row.top << "-" << row.bottom << " of " << client.bottom;
  EXPECT_GT(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0);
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
  const std::wstring shown = MessageText(box);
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
  // A window that waits for the install would not answer for seconds; how
  // quickly it answers is a figure for the benchmarks, printed below.
  EXPECT_LT(pinger.LongestMs(), 2000.0);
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

// Steam's Proton prefix of Orlath in the run's private Linux home, as
// Tolvane under Wine looks for it; removed afterwards, so that no later
// start is asked about it.
class ProtonFolderTest : public OpenWithTest {
 protected:
  void SetUp() override {
    OpenWithTest::SetUp();
    const std::optional<std::wstring> home = tolvane::SystemLinuxHost().HomeFolder();
    ASSERT_TRUE(home.has_value()) << "no Linux home under Wine";
    steam_ = fs::path(*home) / L".local" / L"share" / L"Steam";
    fs::create_directories(Proton() / L"Mods" / L"Harbour");
    fs::create_directories(Proton() / L"inactivemods" / L"Lanterns");
    fs::remove_all(GameFolder() / L"Mods");
    fs::remove_all(GameFolder() / L"inactivemods");
  }
  void TearDown() override {
    OpenWithTest::TearDown();
    fs::remove_all(steam_);
  }
  fs::path Proton() const {
    return steam_ / L"steamapps" / L"compatdata" / L"2087" / L"pfx" / L"drive_c" / L"users" / L"steamuser" /
           L"Documents" / L"My Games" / L"Orlath";
  }
  fs::path steam_;
};

// The first start finds the one Proton folder with mods and asks; Yes
// lists its mods, names it in the caption, and an install lands there.
TEST_F(ProtonFolderTest, TheQuestionAtStartMovesToTheProtonFolder) {
  StartFirst();
  const HWND question = WaitForMessageBox(L"Tolvane");
  ASSERT_NE(question, nullptr) << "the question at start";
  EXPECT_EQ(MessageText(question), L"Orlath's mods were found in Steam's Proton prefix: " + Proton().wstring() +
                                   L". Manage that folder?");
  EXPECT_TRUE(SaveScreenshot("e2e-proton-question"));
  PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  EXPECT_EQ(RowsOnce(2), (std::vector<std::wstring>{L"Harbour", L"Lanterns"}));
  wchar_t caption[512] = {};
  GetWindowTextW(dialog_, caption, 512);
  EXPECT_EQ(std::wstring(caption), L"Tolvane - " + Proton().wstring());
  EXPECT_TRUE(SaveScreenshot("e2e-chosen-folder-caption"));

  const HANDLE second = Start(Archive("Sails"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(WaitForSingleObject(second, 60000), WAIT_OBJECT_0);
  ASSERT_TRUE(AnswerYes());
  EXPECT_EQ(RowsOnce(3), (std::vector<std::wstring>{L"Harbour", L"Lanterns", L"Sails"}));
  EXPECT_TRUE(fs::exists(Proton() / L"Mods" / L"Sails" / L"readme.html"));
  EXPECT_FALSE(fs::exists(GameFolder() / L"Mods" / L"Sails"));
  Close();
}

// A folder given with /gamefolder that is not there: the start says so and
// installs nothing, without a window.
TEST_F(OpenWithTest, AMissingGameFolderOnTheCommandLineInstallsNothing) {
  const fs::path missing = GameFolder().parent_path() / L"Not here";
  const HANDLE start = Start(GameFolderSwitch(missing) + Archive("Sails"));
  ASSERT_NE(start, nullptr);
  const HWND box = WaitForMessageBox(L"Tolvane");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageText(box),
            L"The game folder given with /gamefolder, " + missing.wstring() + L", is not there. Nothing was installed.");
  EXPECT_EQ(tolvane::FindMainDialog(), nullptr);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(WaitForSingleObject(start, 30000), WAIT_OBJECT_0);
  EXPECT_FALSE(fs::exists(GameFolder() / L"Mods" / L"Sails"));
  EXPECT_FALSE(fs::exists(missing));
}

// A second start for another game folder than the running one's is refused
// with a message: nothing lands in either folder.
TEST_F(OpenWithTest, ASecondStartForAnotherGameFolderInstallsNothing) {
  StartFirst();
  const fs::path other = GameFolder().parent_path() / L"Other Orlath";
  fs::create_directories(other / L"Mods");
  const HANDLE second = Start(GameFolderSwitch(other) + Archive("Sails"));
  ASSERT_NE(second, nullptr);
  const HWND box = WaitForMessageBox(L"Tolvane");
  ASSERT_NE(box, nullptr);
  const std::wstring text = MessageText(box);
  EXPECT_NE(text.find(L"Tolvane is already running with another game folder, so nothing was installed into " +
                      other.wstring()),
            std::wstring::npos)
      << text;
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_EQ(WaitForSingleObject(second, 30000), WAIT_OBJECT_0);
  EXPECT_EQ(RowsOnce(2), (std::vector<std::wstring>{L"Anchors", L"Ships"}));
  EXPECT_FALSE(fs::exists(other / L"Mods" / L"Sails"));
  EXPECT_FALSE(fs::exists(GameFolder() / L"Mods" / L"Sails"));
  fs::remove_all(other);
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
  // Picks "Delete mod" in the menu of the first row, Anchors, and checks the
  // question that shows: it names the mod and its folder, ends with
  // `outcome` and has No as its default button (the default push button,
  // with the focus: Wine 8 answers DM_GETDEFID with IDOK for every box).
  // Its picture is saved as `screenshot`, unless null. The box, left open;
  // null when none showed.
  HWND AskToDeleteAnchors(const wchar_t* outcome, const char* screenshot) const {
    if (RowText(Item(IDC_MOD_LIST), 0) != L"Anchors") {
      ADD_FAILURE() << "the first row is not Anchors";
      return nullptr;
    }
    const POINT row = OnText(0);
    EXPECT_TRUE(MovePointer(row));
    INPUT click[2] = {MouseInput(MOUSEEVENTF_RIGHTDOWN, row), MouseInput(MOUSEEVENTF_RIGHTUP, row)};
    SendInput(2, click, sizeof(INPUT));
    EXPECT_TRUE(WaitFor([] { return FindWindowW(L"#32768", nullptr) != nullptr; })) << "the row's menu";
    for (const WORD key : {VK_DOWN, VK_DOWN, VK_RETURN}) PressKey(key);  // "Delete mod"
    const HWND box = WaitForBox(L"Delete mod");
    if (box == nullptr) return nullptr;
    const std::wstring shown = MessageText(box);
    EXPECT_EQ(shown.rfind(L"Delete \"Anchors\"?\n\n", 0), 0u) << tolvane::WideToUtf8(shown);
    EXPECT_NE(shown.find(L"\\inactivemods\\Anchors\n\n" + std::wstring(outcome)), std::wstring::npos)
        << tolvane::WideToUtf8(shown);
    for (const int button : {IDYES, IDNO}) {
      const LRESULT code = SendMessageW(GetDlgItem(box, button), WM_GETDLGCODE, 0, 0);
      EXPECT_EQ((code & DLGC_DEFPUSHBUTTON) != 0, button == IDNO) << button;
    }
    EXPECT_EQ(GetDlgCtrlID(FocusOf(box)), IDNO);
    if (screenshot != nullptr) {
      Sleep(500);
      EXPECT_TRUE(SaveScreenshot(screenshot));
    }
    return box;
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

// A set saved through the "Mod sets" button, three mods then switched by
// hand, and the set applied: exactly those three move back. The menu and
// the question are saved as screenshots.
TEST_F(ProgramKeysTest, ApplyingASavedSetMovesBackExactlyTheModsSwitchedSince) {
  fs::create_directories(GameFolder() / L"Mods" / L"Buoys");
  fs::remove_all(GameFolder() / L"inactivemods" / L"Buoys");
  StartFirst();
  SetForegroundWindow(dialog_);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog_; }));
  const std::vector<std::string> saved = Places();

  PostMessageW(Item(IDC_MOD_SETS), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([] { return FindWindowW(L"#32768", nullptr) != nullptr; })) << "the sets' menu";
  // Below "Undo" and "Find a broken mod...", past "No saved sets":
  for (const WORD key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) PressKey(key);  // "Save active mods as a set..."
  const HWND name = WaitForBox(L"Save mod set");
  ASSERT_NE(name, nullptr);
  SetDlgItemTextW(name, IDC_SET_NAME, L"Evening");
  PostMessageW(name, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([] { return fs::exists(GameFolder() / L"ModSets" / L"Evening.txt"); }));
  EXPECT_EQ(ReadFile(GameFolder() / L"ModSets" / L"Evening.txt"), "# Orlath mod set\r\nBuoys\r\nShips\r\n");

  // Anchors clicked, then Ships and Sails (below the view) by End and Up:
  // Anchors and Sails on, Ships off.
  std::vector<std::string> switched = saved;
  Click(OnText(0));
  for (const auto& [key, row] : {std::pair<WORD, int>{0, 0}, {VK_END, 7}, {VK_UP, 6}}) {
    if (key != 0) PressKey(key);
    ASSERT_TRUE(WaitFor([&, row = row] { return Selection() == row; }));
    PressKey(VK_SPACE);
    switched[static_cast<std::size_t>(row)] =
        saved[static_cast<std::size_t>(row)] == "Mods" ? "inactivemods" : "Mods";
    ASSERT_TRUE(WaitFor([&] { return Places() == switched; })) << "Space on row " << row;
  }

  PostMessageW(Item(IDC_MOD_SETS), BM_CLICK, 0, 0);
  ASSERT_TRUE(WaitFor([] { return FindWindowW(L"#32768", nullptr) != nullptr; })) << "the sets' menu";
  for (int item = 0; item < 3; ++item) PressKey(VK_DOWN);  // past "Undo ..." and "Find a broken mod...": "Evening"
  Sleep(500);
  EXPECT_TRUE(SaveScreenshot("e2e-mod-sets-menu"));
  PressKey(VK_RETURN);
  const HWND question = WaitForMessageBox(L"Tolvane");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(MessageText(question), L"Apply \"Evening\"? 1 mod will be enabled and 2 disabled.");
  EXPECT_EQ(GetDlgCtrlID(FocusOf(question)), IDNO);
  Sleep(500);
  EXPECT_TRUE(SaveScreenshot("e2e-apply-set-question"));
  PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([&] { return Places() == saved; })) << "the three moved back";
  EXPECT_EQ(Places(), saved);
  Close();
}

// A deletion through the row's menu sends the mod's folder, with what the
// player put in it, to the Recycle Bin, as its question says.
TEST_F(ProgramKeysTest, ADeletionThroughTheMenuGoesToTheRecycleBin) {
  const tolvane::testing::TestRecycleBin bin(tolvane::testing::TestRecycleBin::Start::kTrash);
  std::ofstream(GameFolder() / L"inactivemods" / L"Anchors" / L"notes.txt") << "my own notes";
  StartFirst();
  const HWND box = AskToDeleteAnchors(L"It goes to the Recycle Bin.", "e2e-delete-to-bin");
  ASSERT_NE(box, nullptr);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([] { return !fs::exists(GameFolder() / L"inactivemods" / L"Anchors"); }));
  EXPECT_EQ(ReadFile(bin.Files() / L"Anchors" / L"notes.txt"), "my own notes");
  Close();
}

// Without a bin (a home without a data folder) the question says the
// deletion is for good, and Enter, on No, keeps the mod.
TEST_F(ProgramKeysTest, WithoutABinTheQuestionSaysItIsForGoodAndNoKeepsTheMod) {
  const tolvane::testing::TestRecycleBin bin(tolvane::testing::TestRecycleBin::Start::kNoTrash);
  std::ofstream(GameFolder() / L"inactivemods" / L"Anchors" / L"notes.txt") << "my own notes";
  StartFirst();
  const HWND box = AskToDeleteAnchors(
      L"It will be deleted for good: there is no Recycle Bin for this folder.", "e2e-delete-for-good");
  ASSERT_NE(box, nullptr);
  PostMessageW(FocusOf(box), WM_KEYDOWN, VK_RETURN, 1);  // through the box's own loop
  ASSERT_TRUE(WaitFor([box] { return !IsWindow(box); }));
  EXPECT_EQ(ReadFile(GameFolder() / L"inactivemods" / L"Anchors" / L"notes.txt"), "my own notes");
  EXPECT_EQ(RowText(Item(IDC_MOD_LIST), 0), L"Anchors");
  EXPECT_FALSE(fs::exists(bin.Trash()));
  Close();
}

// A bin that refuses the folder after a Yes that promised it (under Wine,
// inactivemods on another Linux file system than the Trash: a tmpfs): a
// second question asks before anything is deleted, and Enter, on No, keeps
// the mod. Its picture is saved beside the results.
TEST_F(ProgramKeysTest, WhatTheBinRefusesIsDeletedOnlyAfterASecondQuestion) {
  const tolvane::testing::TestRecycleBin bin(tolvane::testing::TestRecycleBin::Start::kTrash);
  const tolvane::testing::ScopedTmpfs other(GameFolder() / L"inactivemods");
  if (!other.problem().empty()) GTEST_SKIP() << other.problem();
  fs::create_directories(GameFolder() / L"inactivemods" / L"Anchors");
  std::ofstream(GameFolder() / L"inactivemods" / L"Anchors" / L"notes.txt") << "my own notes";
  StartFirst();
  const HWND question = AskToDeleteAnchors(L"It goes to the Recycle Bin.", nullptr);
  ASSERT_NE(question, nullptr);
  PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([question] { return !IsWindow(question); }));
  const HWND second = WaitForBox(L"Delete mod");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(MessageText(second), L"The Recycle Bin cannot take \"Anchors\". Delete it for good?");
  EXPECT_EQ(GetDlgCtrlID(FocusOf(second)), IDNO);
  Sleep(500);
  EXPECT_TRUE(SaveScreenshot("e2e-delete-refused"));
  PostMessageW(FocusOf(second), WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(WaitFor([second] { return !IsWindow(second); }));
  EXPECT_EQ(ReadFile(GameFolder() / L"inactivemods" / L"Anchors" / L"notes.txt"), "my own notes");
  EXPECT_EQ(tolvane::testing::TreeBelow(bin.Files()), std::vector<std::string>{});
  Close();
}

// The list cut so that its last row shows only its upper part with its
// check box: a click on that check box switches that mod, even though the
// row is scrolled into view once it is selected.
TEST_F(ProgramKeysTest, AClickOnThePartlyShownLastRowsCheckBoxSwitchesIt) {
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  const int shown = Scaled(36, DpiScale());  // the check box's band ends S(32) below a row of S(45)
  // The dialog lays its controls out again, and measures its rows again,
  // when its own size settles (at 144 DPI that may come after this): the
  // list is measured and sized until it stays so.
  ASSERT_TRUE(WaitFor([&] {
    RECT row{};
    SendMessageW(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
    RECT frame{};
    GetWindowRect(list, &frame);
    RECT client{};
    GetClientRect(list, &client);
    if (client.bottom == row.top + shown) return true;
    const int border = (frame.bottom - frame.top) - client.bottom;
    SetWindowPos(list, nullptr, 0, 0, frame.right - frame.left, row.top + shown + border, SWP_NOMOVE | SWP_NOZORDER);
    return false;
  }));
  ASSERT_EQ(RowText(list, 3), L"Decks");
  const std::vector<std::string> before = Places();
  const std::vector<std::string> switched = With(before, L"Decks", "Mods");
  const POINT glyph = CheckBoxCentre(list, 3);
  Click(glyph);
  EXPECT_TRUE(WaitFor([&] { return Places() == switched; }));
  EXPECT_EQ(Places(), switched);
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 0) << "the click scrolled the list";
  // A second click on the same spot acts on the same mod (it may arrive as
  // a double click, whose release switches just the same).
  Click(glyph);
  EXPECT_TRUE(WaitFor([&] { return Places() == before; }));
  EXPECT_EQ(Places(), before);
  Close();
}

// Enter on a row without a readme, or on the mod-support switch, leaves the
// program open (closing stays on the caption's button, Alt+F4 and Escape).
TEST_F(ProgramKeysTest, EnterNeverClosesTheProgram) {
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  ASSERT_EQ(RowText(list, 0), L"Anchors");
  SetForegroundWindow(dialog_);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog_; }));
  Click(OnText(0));
  ASSERT_TRUE(WaitFor([&] { return Selection() == 0; }));
  const std::vector<std::string> before = Places();
  PressKey(VK_RETURN);
  Sleep(1000);
  EXPECT_EQ(WaitForSingleObject(processes_.front().hProcess, 0), WAIT_TIMEOUT) << "Enter in the list closed it";
  PressKey(VK_TAB);  // the next tab stop
  PressKey(VK_RETURN);
  Sleep(1000);
  EXPECT_EQ(WaitForSingleObject(processes_.front().hProcess, 0), WAIT_TIMEOUT) << "Enter on a button closed it";
  EXPECT_TRUE(IsWindowVisible(dialog_));
  EXPECT_EQ(Places(), before);
  Close();
}

// What a player sees of names with "&" and of one too long for its row, and
// of the row's menu opened from the keyboard: saved beside the results.
TEST_F(ProgramKeysTest, TheMenuFromTheKeyboardOpensAtTheRow) {
  std::ofstream(GameFolder() / L"inactivemods" / L"Anchors" / L"readme.html")
      << "<h1>Rock & Roll Music</h1><p>Songs & shanties for every harbour tavern.</p>";
  const fs::path longName = GameFolder() / L"inactivemods" /
                            L"Buoys with a name far too long for its row in any window this program opens at first";
  fs::create_directories(longName);
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  SetForegroundWindow(dialog_);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog_; }));
  Click(OnText(0));
  ASSERT_TRUE(WaitFor([&] { return Selection() == 0; }));
  PressKey(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return Selection() == 1; }));
  INPUT chord[4] = {};
  for (INPUT& input : chord) input.type = INPUT_KEYBOARD;
  chord[0].ki.wVk = VK_SHIFT;
  chord[1].ki.wVk = VK_F10;
  chord[2].ki.wVk = VK_F10;
  chord[2].ki.dwFlags = KEYEVENTF_KEYUP;
  chord[3].ki.wVk = VK_SHIFT;
  chord[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, chord, sizeof(INPUT));
  HWND menu = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (menu = FindWindowW(L"#32768", nullptr)) != nullptr && IsWindowVisible(menu); }));
  RECT row{};
  SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&row), 2);
  const RECT shown = WindowRectOf(menu);
  EXPECT_GE(shown.top, row.top);
  EXPECT_LT(shown.top, row.bottom);
  EXPECT_GT(shown.left, row.left);
  Sleep(300);
  EXPECT_TRUE(SaveScreenshot("e2e-row-menu"));
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(WaitFor([] { return FindWindowW(L"#32768", nullptr) == nullptr || !IsWindowVisible(FindWindowW(L"#32768", nullptr)); }));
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

namespace {

using tolvane::testing::AccessibleReader;
using tolvane::testing::ExpectDecorationsAsRead;
using tolvane::testing::StateWords;

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
  return bytes;
}

// Lets this thread's messages be handled (out-of-context event hooks are
// called from them) until `done`, for a few seconds at most.
bool PumpUntil(const std::function<bool()>& done) {
  for (int attempt = 0; attempt < 100 && !done(); ++attempt) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    Sleep(50);
  }
  return done();
}

// Presses keys together (the first ones held), then releases them.
void PressChord(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
  }
  for (auto key = keys.end(); key != keys.begin();) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = *--key;
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(input);
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Anchors inactive without a readme; Café Münster (folder CafeMunster)
// active, named in UTF-8; Ships active.
class ScreenReaderTest : public ProgramTest {
 protected:
  // A client of accessible objects lives in a COM apartment.
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    fs::create_directories(GameFolder() / L"Mods" / L"CafeMunster");
    std::ofstream(GameFolder() / L"Mods" / L"CafeMunster" / L"readme.html")
        << "<h1>Caf\xC3\xA9 M\xC3\xBCnster</h1><p>Coffee and cake in the harbour.</p>";
  }
  void TearDown() override {
    ProgramTest::TearDown();
    CoUninitialize();
  }
  // Each row as a screen reader gets it, printed to the test's output.
  static void PrintRows(const AccessibleReader& list, const char* moment) {
    std::printf("The list \"%s\" (%s), as read %s:\n", Utf8(list.Name(CHILDID_SELF)).c_str(),
                Utf8(StateWords(list.State(CHILDID_SELF))).c_str(), moment);
    for (long child = 1; child <= list.ChildCount(); ++child) {
      const std::wstring description = list.Description(child);
      std::printf("  %ld. %s%s%s: check button, %s; action %s\n", child, Utf8(list.Name(child)).c_str(),
                  description.empty() ? "" : " - ", Utf8(description).c_str(),
                  Utf8(StateWords(list.State(child))).c_str(), Utf8(list.DefaultAction(child)).c_str());
    }
    std::fflush(stdout);
  }
  void BringToFront() {
    SetForegroundWindow(dialog_);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog_; }));
  }
  // The window with the keyboard focus in the program.
  HWND FocusOfProgram() const { return FocusOf(dialog_); }
  bool InMods(const wchar_t* mod) const {
    return fs::exists(GameFolder() / L"Mods" / mod) && !fs::exists(GameFolder() / L"inactivemods" / mod);
  }
  bool Inactive(const wchar_t* mod) const {
    return fs::exists(GameFolder() / L"inactivemods" / mod) && !fs::exists(GameFolder() / L"Mods" / mod);
  }
};

// "Disable all shown" from the keyboard: only the active mods that the
// filter shows move to inactivemods; nothing else changes.
TEST_F(ScreenReaderTest, DisableAllShownMovesExactlyTheShownActiveMods) {
  for (const wchar_t* mod : {L"Filler Rocks", L"Filler Trees"}) fs::create_directories(GameFolder() / L"Mods" / mod);
  fs::create_directories(GameFolder() / L"inactivemods" / L"Filler Clouds");
  fs::create_directories(GameFolder() / L"Mods" / L"Harbour");
  StartFirst();
  BringToFront();
  const HWND list = Item(IDC_MOD_LIST);
  PressChord({VK_CONTROL, 'F'});
  for (const WORD key : {'F', 'I', 'L', 'L', 'E', 'R'}) PressKey(key);
  ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; })) << "the three fillers";
  PressChord({VK_CONTROL, VK_SHIFT, 'D'});
  const HWND question = WaitForMessageBox(L"Tolvane");
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(MessageText(question), L"Disable 2 mods?");
  EXPECT_EQ(GetDlgCtrlID(FocusOf(question)), IDNO);
  PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([&] { return Inactive(L"Filler Rocks") && Inactive(L"Filler Trees"); }));
  for (const wchar_t* mod : {L"Filler Clouds", L"Anchors"}) EXPECT_TRUE(Inactive(mod)) << Utf8(mod);
  for (const wchar_t* mod : {L"Harbour", L"Ships", L"CafeMunster"}) EXPECT_TRUE(InMods(mod)) << Utf8(mod);
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 3; })) << "the filter stays";
  Close();
}

// Three switches survive the program's end as undo steps: started again,
// Ctrl+Z three times puts the three mods back.
TEST_F(ProgramKeysTest, UndoWorksAcrossARestart) {
  StartFirst();
  SetForegroundWindow(dialog_);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog_; }));
  Click(OnText(0));
  ASSERT_TRUE(WaitFor([&] { return Selection() == 0; }));
  const std::vector<std::string> before = Places();
  for (int row = 0; row < 3; ++row) {
    if (row > 0) PressKey(VK_DOWN);
    ASSERT_TRUE(WaitFor([&] { return Selection() == row; }));
    PressKey(VK_SPACE);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(GameFolder() / L"Mods" / kMods[row]); })) << row;
  }
  const std::vector<std::string> switched = Places();
  EXPECT_NE(switched, before);
  Close();
  StartFirst();
  SetForegroundWindow(dialog_);
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == dialog_; }));
  for (int undo = 0; undo < 3; ++undo) {
    PressChord({VK_CONTROL, 'Z'});
    Sleep(300);
  }
  EXPECT_TRUE(WaitFor([&] { return Places() == before; }));
  EXPECT_EQ(Places(), before);
  Close(processes_.back().hProcess);
}

// Forty active mods, one of which breaks the game: a player who starts
// the game before each answer (here: looks whether the culprit's folder is
// in Mods) is led to it within the bound, and gets every mod back.
class BrokenModSearchTest : public ProgramTest {
 protected:
  static constexpr int kMods = 40;
  static std::wstring ModName(int i) { return L"Mod " + std::to_wstring(100 + i).substr(1); }
  void SetUp() override {
    ProgramTest::SetUp();
    for (int i = 1; i <= kMods; ++i) fs::create_directories(GameFolder() / L"Mods" / ModName(i));
  }
  static bool CulpritOn() { return fs::exists(GameFolder() / L"Mods" / ModName(17)); }
  bool AllOn() const {
    for (int i = 1; i <= kMods; ++i) {
      if (!fs::exists(GameFolder() / L"Mods" / ModName(i))) return false;
    }
    return true;
  }
  bool Shown(int id) const { return IsWindowVisible(Item(id)) != FALSE; }
  std::wstring PanelText() const {
    wchar_t text[512] = {};
    GetWindowTextW(Item(IDC_SEARCH_TEXT), text, 512);
    return text;
  }
  // Once the test is set up and may be answered: the answer, as the player
  // gives it after starting the game. False once the search has ended.
  bool AnswerOneTest() {
    EXPECT_TRUE(WaitFor([&] {
      return !Shown(IDC_SEARCH_STILL_THERE) || IsWindowEnabled(Item(IDC_SEARCH_STILL_THERE)) != FALSE;
    }));
    if (!Shown(IDC_SEARCH_STILL_THERE)) return false;
    const int answer = CulpritOn() ? IDC_SEARCH_STILL_THERE : IDC_SEARCH_GONE;
    PostMessageW(Item(answer), BM_CLICK, 0, 0);
    Sleep(200);
    return true;
  }
  void StartTheSearch() {
    PostMessageW(Item(IDC_FIND_BROKEN_MOD), BM_CLICK, 0, 0);
    const HWND question = WaitForMessageBox(L"Find a broken mod");
    ASSERT_NE(question, nullptr);
    PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return Shown(IDC_SEARCH_TEXT); })) << "the panel";
  }
  // Gives the mods back as they were and waits for the panel to go.
  void GiveBack() {
    PostMessageW(Item(IDC_SEARCH_STOP), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return !Shown(IDC_SEARCH_TEXT) && AllOn(); })) << "every mod back";
  }
};

TEST_F(BrokenModSearchTest, NamesTheCulpritWithinTheBoundAndGivesEveryModBack) {
  StartFirst();
  StartTheSearch();
  Sleep(1200);
  EXPECT_TRUE(SaveScreenshot("e2e-search-panel"));
  int tests = 0;
  while (AnswerOneTest() && tests < 20) ++tests;
  std::printf("The culprit among %d suspects (and Ships) was named after %d answers\n", kMods, tests);
  EXPECT_LE(tests, 1 + 6 + 1) << "the baseline, then at most ceil(log2 40) + 1 tests";
  EXPECT_EQ(PanelText(), L"Found it: \"Mod 17\" breaks the game.");
  EXPECT_TRUE(Shown(IDC_SEARCH_GIVE_BACK_WITHOUT));
  Sleep(300);
  EXPECT_TRUE(SaveScreenshot("e2e-search-result"));
  GiveBack();
  EXPECT_TRUE(Shown(IDC_FIND_BROKEN_MOD));
  Close();
}

// Closed between two answers, the search goes on at the same test after a
// start, and still names the culprit.
TEST_F(BrokenModSearchTest, GoesOnAfterTheProgramWasClosedBetweenTwoAnswers) {
  StartFirst();
  StartTheSearch();
  ASSERT_TRUE(AnswerOneTest());
  ASSERT_TRUE(AnswerOneTest());
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(Item(IDC_SEARCH_STILL_THERE)) != FALSE; }));
  const std::wstring before = PanelText();
  Close();
  StartFirst();
  ASSERT_TRUE(WaitFor([&] { return Shown(IDC_SEARCH_TEXT); })) << "the panel again";
  EXPECT_EQ(PanelText(), before);
  int tests = 2;
  while (AnswerOneTest() && tests < 20) ++tests;
  EXPECT_EQ(PanelText(), L"Found it: \"Mod 17\" breaks the game.");
  GiveBack();
  Close(processes_.back().hProcess);
}

// Typing in the filter as a player does: Ctrl+F, "maps", Down and Space
// switch the one mod shown; a screen reader hears the count in the list's
// name; a word that nothing holds leaves the list empty with a grey text.
TEST_F(ScreenReaderTest, TypingMapsThenDownAndSpaceSwitchesTheOneModShown) {
  fs::create_directories(GameFolder() / L"inactivemods" / L"Maps");
  std::ofstream(GameFolder() / L"inactivemods" / L"Maps" / L"readme.html")
      << "<h1>Better Maps</h1><p>Sharper world maps with every road and river named.</p>";
  StartFirst();
  BringToFront();
  const HWND list = Item(IDC_MOD_LIST);
  const HWND filter = Item(IDC_FILTER);
  PressChord({VK_CONTROL, 'F'});
  ASSERT_TRUE(WaitFor([&] { return FocusOfProgram() == filter; })) << "Ctrl+F";
  for (const WORD key : {'M', 'A', 'P', 'S'}) PressKey(key);
  ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 1; })) << "narrowed to one row";
  EXPECT_EQ(RowText(list, 0), L"Maps");
  const AccessibleReader reader(list);
  ASSERT_TRUE(reader) << std::hex << reader.result;
  EXPECT_EQ(reader.Name(CHILDID_SELF), L"Installed mods, 1 of 4 shown");
  const AccessibleReader edit(filter);
  const AccessibleReader show(Item(IDC_SHOW));
  std::printf("The filter reads as \"%s\", the drop-down as \"%s\"\n", Utf8(edit.Name(CHILDID_SELF)).c_str(),
              Utf8(show.Name(CHILDID_SELF)).c_str());
  Sleep(300);
  EXPECT_TRUE(SaveScreenshot("e2e-filter-narrowed"));
  PressKey(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return FocusOfProgram() == list; })) << "Down goes to the list";
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitFor([&] { return InMods(L"Maps"); })) << "Space switched the mod shown";
  for (const wchar_t* other : {L"Anchors"}) EXPECT_TRUE(Inactive(other));
  for (const wchar_t* other : {L"CafeMunster", L"Ships"}) EXPECT_TRUE(InMods(other));
  PressChord({VK_CONTROL, 'F'});
  for (const WORD key : {'Z', 'E', 'B', 'R', 'A'}) PressKey(key);
  ASSERT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 0; })) << "nothing matches";
  Sleep(300);
  EXPECT_TRUE(SaveScreenshot("e2e-filter-empty"));
  Close();
}

// From a second process: every row named as shown and checked while its
// mod is active; the default action and Space switch a mod, and the state
// follows; while mod support is off the default action changes nothing.
TEST_F(ScreenReaderTest, ReadsEachRowAndSwitchesMods) {
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  const AccessibleReader reader(list);
  ASSERT_TRUE(reader) << std::hex << reader.result;
  PrintRows(reader, "at start");
  EXPECT_EQ(reader.Name(CHILDID_SELF), L"Installed mods");
  EXPECT_EQ(reader.Role(CHILDID_SELF), ROLE_SYSTEM_LIST);
  ASSERT_EQ(reader.ChildCount(), SendMessageW(list, LB_GETCOUNT, 0, 0));
  const wchar_t* const names[] = {L"Anchors", L"Caf\u00E9 M\u00FCnster", L"Ships"};
  ASSERT_EQ(reader.ChildCount(), static_cast<long>(std::size(names)));
  const LRESULT current = SendMessageW(list, LB_GETCURSEL, 0, 0);
  for (long child = 1; child <= 3; ++child) {
    SCOPED_TRACE(child);
    const long state = reader.State(child);
    EXPECT_EQ(reader.Name(child), names[child - 1]);
    EXPECT_EQ(reader.Role(child), ROLE_SYSTEM_CHECKBUTTON);
    EXPECT_EQ((state & STATE_SYSTEM_CHECKED) != 0, SendMessageW(list, LB_GETITEMDATA, child - 1, 0) == 1);
    EXPECT_EQ((state & STATE_SYSTEM_SELECTED) != 0, child - 1 == current);
  }

  ASSERT_EQ(reader.DoDefaultAction(1), S_OK);
  EXPECT_TRUE(WaitFor([&] { return InMods(L"Anchors"); })) << "the default action moves Anchors to Mods";
  EXPECT_NE(reader.State(1) & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(reader.DefaultAction(1), L"Disable");

  BringToFront();
  ASSERT_EQ(reader.Select(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, 1), S_OK);
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(FocusOfProgram(), list);
  PressKey(VK_SPACE);
  EXPECT_TRUE(WaitFor([&] { return Inactive(L"Anchors") && (reader.State(1) & STATE_SYSTEM_CHECKED) == 0; }))
      << "after Space the state follows";
  PrintRows(reader, "after the default action and Space on row 1");

  SendMessageW(Item(IDC_MOD_SUPPORT), BM_CLICK, 0, 0);
  ASSERT_FALSE(IsWindowEnabled(list));
  EXPECT_EQ(reader.DoDefaultAction(1), E_FAIL);
  Sleep(500);
  EXPECT_TRUE(Inactive(L"Anchors")) << "nothing changes while mod support is off";
  EXPECT_NE(reader.State(1) & STATE_SYSTEM_UNAVAILABLE, 0);
  PrintRows(reader, "with mod support off");
  Close();
}

// Rows come in the order of the names they show, not of their folders', and
// a screen reader reads them so; a letter typed in the list finds a row by
// the name it shows.
TEST_F(ScreenReaderTest, RowsComeInTheOrderOfTheirShownNames) {
  fs::create_directories(GameFolder() / L"inactivemods" / L"Entities");
  std::ofstream(GameFolder() / L"inactivemods" / L"Entities" / L"readme.html")
      << "<h1>Arms &amp; Armour</h1><p>Blades and <b>shields</b>.</p>";
  fs::create_directories(GameFolder() / L"inactivemods" / L"Tidings");
  std::ofstream(GameFolder() / L"inactivemods" / L"Tidings" / L"readme.html")
      << "<html><head><title>Harbour Tidings</title></head><body>News from every quay.</body></html>";
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  const AccessibleReader reader(list);
  ASSERT_TRUE(reader) << std::hex << reader.result;
  PrintRows(reader, "with shown names that sort otherwise than their folders");
  const std::vector<std::wstring> shown{L"Anchors", L"Arms & Armour", L"Caf\u00E9 M\u00FCnster", L"Harbour Tidings",
                                        L"Ships"};
  ASSERT_EQ(reader.ChildCount(), static_cast<long>(shown.size()));
  for (long child = 1; child <= reader.ChildCount(); ++child) EXPECT_EQ(reader.Name(child), shown[child - 1]);
  EXPECT_EQ(reader.Description(2), L"Blades and shields.");
  EXPECT_EQ(RowText(list, 1), L"Entities");
  EXPECT_EQ(reader.Description(4), L"");
  Sleep(300);
  EXPECT_TRUE(SaveScreenshot("e2e-shown-names"));

  BringToFront();
  ASSERT_EQ(reader.Select(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, 1), S_OK);
  ASSERT_TRUE(WaitFor([&] { return FocusOfProgram() == list; }));
  PressKey('A');
  EXPECT_TRUE(WaitFor([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == 1; })) << "\"a\" finds Arms & Armour";
  Close();
}

struct SeenEvent {
  DWORD event;
  LONG child;
};
std::vector<SeenEvent> g_seenEvents;
HWND g_watchedList = nullptr;

void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (window == g_watchedList && object == OBJID_CLIENT) g_seenEvents.push_back({event, child});
}

struct WinEventHookTraits {
  using Handle = HWINEVENTHOOK;
  static Handle Invalid() noexcept { return nullptr; }
  static void Close(Handle hook) noexcept { UnhookWinEvent(hook); }
};

int CountOf(DWORD event, LONG child) {
  int count = 0;
  for (const SeenEvent& seen : g_seenEvents) count += seen.event == event && seen.child == child;
  return count;
}

const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "FOCUS";
    case EVENT_OBJECT_SELECTION:
      return "SELECTION";
    case EVENT_OBJECT_STATECHANGE:
      return "STATECHANGE";
    case EVENT_OBJECT_REORDER:
      return "REORDER";
    default:
      return "other";
  }
}

// What the hook saw since the last look, printed and then forgotten.
void PrintEvents(const char* after) {
  std::printf("Events after %s:", after);
  for (const SeenEvent& seen : g_seenEvents) std::printf(" %s(%ld)", EventName(seen.event), static_cast<long>(seen.child));
  std::printf("\n");
  std::fflush(stdout);
  g_seenEvents.clear();
}

// An out-of-context hook in this process hears the list: a key press that
// moves the current row, a switch, and the rebuild of F5.
TEST_F(ScreenReaderTest, EventsReachAHookInAnotherProcess) {
  StartFirst();
  const HWND list = Item(IDC_MOD_LIST);
  g_watchedList = list;
  g_seenEvents.clear();
  DWORD program = 0;
  GetWindowThreadProcessId(dialog_, &program);
  const tolvane::UniqueHandle<WinEventHookTraits> hook(SetWinEventHook(
      EVENT_OBJECT_REORDER, EVENT_OBJECT_STATECHANGE, nullptr, RecordEvent, program, 0, WINEVENT_OUTOFCONTEXT));
  ASSERT_TRUE(hook);
  BringToFront();
  SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
  SendMessageW(list, LB_SETCURSEL, 0, 0);
  PumpUntil([] { return false; });
  PrintEvents("the focus moved to the list");

  PressKey(VK_DOWN);
  EXPECT_TRUE(PumpUntil([] { return CountOf(EVENT_OBJECT_FOCUS, 2) > 0 && CountOf(EVENT_OBJECT_SELECTION, 2) > 0; }));
  PumpUntil([] { return false; });  // the list box's own events, if any
  std::printf("Down: FOCUS(2) seen %d times, SELECTION(2) %d times\n", CountOf(EVENT_OBJECT_FOCUS, 2),
              CountOf(EVENT_OBJECT_SELECTION, 2));
  PrintEvents("Down");

  PressKey(VK_SPACE);
  EXPECT_TRUE(PumpUntil([] { return CountOf(EVENT_OBJECT_STATECHANGE, 2) > 0; }));
  EXPECT_TRUE(Inactive(L"CafeMunster"));
  PrintEvents("Space");

  PressKey(VK_F5);
  EXPECT_TRUE(PumpUntil([] { return CountOf(EVENT_OBJECT_REORDER, CHILDID_SELF) > 0; }));
  PrintEvents("F5");
  Close();
}

// A client that holds the list's object past the program's end: its calls
// fail, and its release is safe. The decorations read from here too.
TEST_F(ScreenReaderTest, AHeldObjectOutlivesTheProgram) {
  StartFirst();
  ExpectDecorationsAsRead([this](int id) { return Item(id); });

  AccessibleReader held(Item(IDC_MOD_LIST));
  ASSERT_TRUE(held);
  ASSERT_EQ(held.ChildCount(), 3);
  Close();
  long count = -1;
  const HRESULT afterwards = held.get()->get_accChildCount(&count);
  std::printf("get_accChildCount after the program ended: 0x%08lX\n", static_cast<unsigned long>(afterwards));
  EXPECT_TRUE(FAILED(afterwards));
  EXPECT_TRUE(FAILED(held.DoDefaultAction(1)));
  held.Release();
}

// Access keys from the real keyboard: Alt+M takes the focus to the list,
// Alt+I opens the install's file dialog, which the test cancels.
TEST_F(ScreenReaderTest, AccessKeysReachTheListAndStartAnInstall) {
  StartFirst();
  BringToFront();
  SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Item(IDC_GET_MODS)), TRUE);
  ASSERT_TRUE(WaitFor([&] { return FocusOfProgram() == Item(IDC_GET_MODS); }));
  PressChord({VK_MENU, 'M'});
  EXPECT_TRUE(WaitFor([&] { return FocusOfProgram() == Item(IDC_MOD_LIST); })) << "Alt+M";
  PressChord({VK_MENU, 'I'});
  const HWND fileDialog = WaitForBox(L"Install new mod");
  ASSERT_NE(fileDialog, nullptr) << "Alt+I";
  PostMessageW(fileDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(fileDialog); }));
  Close();
}

}  // namespace
