// filter_timing PROGRAM BARE ROWS KEPT ROUNDS: how long Tolvane.exe takes
// from a key in its filter to the narrowed list painted, measured from a
// second process, against a bare list box refilled with as many rows.
//
// Starts PROGRAM, its kept size and place forgotten first (as startup_bench
// does), on a game folder of ROWS mods of which KEPT, and no other, hold a
// "z" (bench/make_game.py DOCUMENTS ROWS KEPT); waits for its list painted
// and puts the focus in the filter. It then starts BARE (bare_refill) with
// a list of the same size and of Tolvane's mean row height, beside the
// dialog, covering none of it. Each round posts to the filter, as a key
// arrives, in turn:
//   "z" in the empty filter, which keeps KEPT rows ("kept");
//   "m" over the selected filter, a letter every folder name holds, which
//       keeps all ROWS ("all_by_word");
//   "z" over the selected filter again ("kept");
//   Backspace, which clears the filter and shows all ROWS again
//       ("all_by_clearing");
// and after each key asks BARE to refill its list with as many rows
// ("bare_kept", "bare_all"). Every time runs from the message posted to the
// list holding that many rows with nothing of it left to paint, polled in
// the same way for both. Prints one line per measurement: NAME MILLISECONDS.

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>

#include "res/resource.h"
#include "tools/filter_timing/refill_message.h"
#include "tools/install_timing/bench_clock.h"
#include "ui/dialog/main_dialog_mark.h"
#include "ui/win32/handles.h"

namespace {

using tolvane::bench::Milliseconds;
using tolvane::bench::Now;
using tolvane::win32::KernelObject;

constexpr int kStartPolls = 600000;  // polls of about 1 ms: ten minutes
constexpr int kKeyPolls = 60000;     // a minute
constexpr LRESULT kRowsForHeight = 20;
constexpr int kGap = 8;  // pixels between the dialog and the bare list

// A program this timing started, ended if the timing ends before it has
// closed the program's window.
class ChildProcess {
 public:
  ChildProcess(const std::wstring& program, const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + program + L"\"" + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &started)) {
      process_ = KernelObject(started.hProcess);
      CloseHandle(started.hThread);  // only the process is waited for
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() {
    if (process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT)
      TerminateProcess(process_.get(), 1);
  }

  bool Started() const { return static_cast<bool>(process_); }

  void Close(HWND window) const {
    PostMessageW(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process_.get(), 60000);
  }

 private:
  KernelObject process_;
};

// The list once it holds `rows` rows and has nothing left to paint. A paint
// validates the list before it draws the rows, so an empty update region
// alone may come in the midst of one: the list's thread answers the second
// count only once it is back in its message loop, when such a paint has
// ended.
bool ListPainted(HWND list, LRESULT rows) {
  for (int answer = 0; answer < 2; ++answer) {
    DWORD_PTR count = 0;
    if (!SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 60000, &count)) return false;
    if (static_cast<LRESULT>(count) != rows || GetUpdateRect(list, nullptr, FALSE)) return false;
  }
  return true;
}

// The list that `findList` names, once it holds `rows` rows painted.
template <typename FindList>
HWND WaitForPaintedList(FindList findList, LRESULT rows, int polls) {
  for (int poll = 0; poll < polls; ++poll) {
    const HWND list = findList();
    if (list != nullptr && ListPainted(list, rows)) return list;
    Sleep(1);
  }
  return nullptr;
}

HWND ShownDialog() {
  const HWND dialog = tolvane::FindMainDialog();
  return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
}

HWND BareList() {
  const HWND owner = FindWindowW(tolvane::bench::kBareRefillClass, nullptr);
  return owner != nullptr && IsWindowVisible(owner) ? GetWindow(owner, GW_CHILD) : nullptr;
}

// The time from `act` to `list` holding `rows` rows painted.
template <typename Act>
std::optional<double> TimeToPaint(HWND list, LRESULT rows, Act act) {
  const LARGE_INTEGER from = Now();
  act();
  if (WaitForPaintedList([list] { return list; }, rows, kKeyPolls) == nullptr) return std::nullopt;
  return Milliseconds(from, Now());
}

// The mean height of the list's first rows: the bare list's rows get it,
// so that it paints as many rows in the same area.
UINT MeanRowHeight(HWND list) {
  const LRESULT rows = (std::min)(SendMessageW(list, LB_GETCOUNT, 0, 0), kRowsForHeight);
  if (rows <= 0) return 1;
  LRESULT total = 0;
  for (LRESULT row = 0; row < rows; ++row) total += SendMessageW(list, LB_GETITEMHEIGHT, row, 0);
  return static_cast<UINT>((std::max)(total / rows, LRESULT{1}));
}

// Where a window of `size` fits on the screen beside `frame`, without
// covering it: to its right, left, below or above, else the top-left corner.
POINT PlaceBeside(const RECT& frame, SIZE size) {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  const POINT candidates[] = {
      {frame.right + kGap, frame.top},
      {frame.left - kGap - size.cx, frame.top},
      {frame.left, frame.bottom + kGap},
      {frame.left, frame.top - kGap - size.cy},
  };
  for (const POINT& at : candidates) {
    if (at.x >= screen.left && at.y >= screen.top && at.x + size.cx <= screen.right &&
        at.y + size.cy <= screen.bottom) {
      return at;
    }
  }
  return {0, 0};
}

// The bare program's arguments: a list of the same size and mean row
// height as Tolvane's, beside the dialog.
std::wstring BareArguments(HWND dialog, HWND list, LRESULT rows) {
  RECT frame{};
  RECT area{};
  GetWindowRect(dialog, &frame);
  GetWindowRect(list, &area);
  const SIZE size{area.right - area.left, area.bottom - area.top};
  const POINT at = PlaceBeside(frame, size);
  return L" " + std::to_wstring(rows) + L" " + std::to_wstring(at.x) + L" " + std::to_wstring(at.y) + L" " +
         std::to_wstring(size.cx) + L" " + std::to_wstring(size.cy) + L" " +
         std::to_wstring(MeanRowHeight(list));
}

struct Key {
  const char* name;
  wchar_t character;
  bool overSelection;  // the filter's text selected first, as Ctrl+A would
  bool keepsAll;
};

constexpr Key kRoundKeys[] = {
    {"kept", L'z', false, false},
    {"all_by_word", L'm', true, true},
    {"kept", L'z', true, false},
    {"all_by_clearing", VK_BACK, false, true},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 6) {
    std::fputs("usage: filter_timing PROGRAM BARE ROWS KEPT ROUNDS\n", stderr);
    return 1;
  }
  const LRESULT rows = std::wcstol(argv[3], nullptr, 10);
  const LRESULT kept = std::wcstol(argv[4], nullptr, 10);
  const long rounds = std::wcstol(argv[5], nullptr, 10);

  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane");
  const ChildProcess tolvane(argv[1], {});
  if (!tolvane.Started()) return 2;
  const HWND list = WaitForPaintedList(
      [] {
        const HWND dialog = ShownDialog();
        return dialog != nullptr ? GetDlgItem(dialog, IDC_MOD_LIST) : nullptr;
      },
      rows, kStartPolls);
  if (list == nullptr) return 3;
  const HWND dialog = GetParent(list);
  const HWND filter = GetDlgItem(dialog, IDC_FILTER);
  SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(filter), TRUE);

  const ChildProcess bare(argv[2], BareArguments(dialog, list, rows));
  if (!bare.Started()) return 4;
  const HWND bareList = WaitForPaintedList(BareList, rows, kStartPolls);
  if (bareList == nullptr) return 5;
  const HWND bareOwner = GetParent(bareList);

  for (long round = 0; round < rounds; ++round) {
    for (const Key& key : kRoundKeys) {
      const LRESULT shown = key.keepsAll ? rows : kept;
      if (key.overSelection) SendMessageW(filter, EM_SETSEL, 0, -1);
      const std::optional<double> narrowed =
          TimeToPaint(list, shown, [&] { PostMessageW(filter, WM_CHAR, key.character, 1); });
      if (!narrowed) {
        std::fprintf(stderr, "filter_timing: the list never showed %ld rows painted after \"%s\"\n",
                     static_cast<long>(shown), key.name);
        return 6;
      }
      const std::optional<double> refilled = TimeToPaint(bareList, shown, [&] {
        PostMessageW(bareOwner, tolvane::bench::kRefillMessage, static_cast<WPARAM>(shown), 0);
      });
      if (!refilled) return 7;
      std::printf("%s %.1f\n%s %.1f\n", key.name, *narrowed, key.keepsAll ? "bare_all" : "bare_kept",
                  *refilled);
      std::fflush(stdout);
    }
  }
  bare.Close(bareOwner);
  tolvane.Close(dialog);
  return 0;
}
