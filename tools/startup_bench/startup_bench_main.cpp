// startup_bench PROGRAM ROWS: starts Tolvane.exe and measures, from a second
// process, the time to its first complete paint of the mod list (the dialog
// shown, the list holding ROWS rows and nothing of it left to paint), then
// the time of the rebuild that the F5 hot key starts (WM_SYSCOMMAND with
// SC_HOTKEY) until the list is painted again, the time of the window made
// 400 pixels wider (its rows measured again for the new width, as after a
// maximise) until the list is painted again, and the program's peak working
// set once the list is first painted, once F5's rebuild is painted, and at
// the end. Every run starts from the template's size: the kept size and
// place are forgotten first. Prints one line:
// startup_ms=... rebuild_ms=... widen_ms=... shown_peak_MiB=... rebuilt_peak_MiB=... peak_MiB=...

#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <string>

#include "res/resource.h"
#include "ui/dialog/main_dialog_mark.h"
#include "ui/win32/handles.h"

namespace {

using tolvane::win32::KernelObject;

constexpr int kPollLimit = 600000;  // polls of about 1 ms: ten minutes

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now;
}

// The list once it holds `rows` rows and has nothing left to paint.
bool ListPainted(HWND list, LRESULT rows) {
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 60000, &count)) return false;
  return static_cast<LRESULT>(count) == rows && !GetUpdateRect(list, nullptr, FALSE);
}

HWND WaitForPaintedList(LRESULT rows) {
  for (int poll = 0; poll < kPollLimit; ++poll) {
    const HWND dialog = tolvane::FindMainDialog();
    const HWND list = dialog != nullptr && IsWindowVisible(dialog) ? GetDlgItem(dialog, IDC_MOD_LIST) : nullptr;
    if (list != nullptr && ListPainted(list, rows)) return dialog;
    Sleep(1);
  }
  return nullptr;
}

bool WaitUntilPaintedAgain(HWND list, LRESULT rows) {
  for (int poll = 0; poll < kPollLimit; ++poll) {
    if (ListPainted(list, rows)) return true;
    Sleep(1);
  }
  return false;
}

double PeakMiB(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(process, &counters, sizeof(counters))) return 0;
  return static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: startup_bench PROGRAM ROWS\n", stderr);
    return 1;
  }
  const LRESULT rows = std::wcstol(argv[2], nullptr, 10);
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tolvane");
  std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  const LARGE_INTEGER start = Now();
  if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &started)) {
    return 2;
  }
  const KernelObject process(started.hProcess);
  const KernelObject thread(started.hThread);
  // A program left running would take the next run's start as its second
  // instance and keep that run from ever showing its own rows.
  const auto fail = [&](int code) {
    TerminateProcess(process.get(), 1);
    return code;
  };
  const HWND dialog = WaitForPaintedList(rows);
  if (dialog == nullptr) return fail(3);
  const LARGE_INTEGER shown = Now();
  const double shownPeak = PeakMiB(process.get());

  const HWND list = GetDlgItem(dialog, IDC_MOD_LIST);
  const LARGE_INTEGER refreshFrom = Now();
  SendMessageW(dialog, WM_SYSCOMMAND, SC_HOTKEY, 0);
  if (!WaitUntilPaintedAgain(list, rows)) return fail(4);
  const LARGE_INTEGER refreshed = Now();
  const double refreshedPeak = PeakMiB(process.get());

  RECT frame{};
  GetWindowRect(dialog, &frame);
  const LARGE_INTEGER widenFrom = Now();
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 400, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!WaitUntilPaintedAgain(list, rows)) return fail(5);
  const LARGE_INTEGER widened = Now();

  std::printf("startup_ms=%.0f rebuild_ms=%.0f widen_ms=%.0f shown_peak_MiB=%.1f rebuilt_peak_MiB=%.1f peak_MiB=%.1f\n",
              Milliseconds(start, shown), Milliseconds(refreshFrom, refreshed), Milliseconds(widenFrom, widened),
              shownPeak, refreshedPeak, PeakMiB(process.get()));
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  WaitForSingleObject(process.get(), 60000);
  return 0;
}
