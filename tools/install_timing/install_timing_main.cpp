// install_timing PROGRAM ARCHIVE ROWS: the whole install of one archive by
// a running Tolvane.exe, measured from a second process. Starts PROGRAM and
// waits for its list to show ROWS rows painted; then hands it ARCHIVE as
// "Open with" does (a second start with the archive, which passes it to the
// running window and ends), answers the activation question with Yes, and
// waits for the list to show ROWS + 1 rows painted. The time runs from the
// second start to that paint. Meanwhile it asks the window for an answer
// every 50 ms, as the system does before it calls a window "Not
// Responding". Prints one line: install_ms=... longest_answer_ms=...

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "res/resource.h"
#include "ui/dialog/main_dialog_mark.h"
#include "tools/install_timing/bench_clock.h"
#include "ui/win32/handles.h"

namespace {

using tolvane::win32::KernelObject;

constexpr int kPollLimit = 600000;  // polls of about 1 ms: ten minutes
constexpr int kPollsBetweenPings = 50;
constexpr wchar_t kActivationCaption[] = L"Should this mod be activated?";

// The list once it holds `rows` rows and has nothing left to paint.
bool ListPainted(HWND list, LRESULT rows) {
  DWORD_PTR count = 0;
  if (!SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 60000, &count)) return false;
  return static_cast<LRESULT>(count) == rows && !GetUpdateRect(list, nullptr, FALSE);
}

HWND ShownDialog() {
  const HWND dialog = tolvane::FindMainDialog();
  return dialog != nullptr && IsWindowVisible(dialog) ? dialog : nullptr;
}

HWND WaitForPaintedList(LRESULT rows) {
  for (int poll = 0; poll < kPollLimit; ++poll) {
    const HWND dialog = ShownDialog();
    if (dialog != nullptr && ListPainted(GetDlgItem(dialog, IDC_MOD_LIST), rows)) return dialog;
    Sleep(1);
  }
  return nullptr;
}

// The longest a window took to answer a message that asks for nothing.
class AnswerTimes {
 public:
  explicit AnswerTimes(HWND window) : window_(window) {}
  void Ping() {
    const LARGE_INTEGER sent = tolvane::bench::Now();
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &ignored);
    longest_ = std::max(longest_, tolvane::bench::Milliseconds(sent, tolvane::bench::Now()));
  }
  double Longest() const { return longest_; }

 private:
  HWND window_;
  double longest_ = 0;
};

// Answers the activation question as soon as it shows, until the list
// holds `rows` rows painted; pings the dialog throughout.
bool AnswerAndWaitForRows(HWND list, LRESULT rows, AnswerTimes& answers) {
  for (int poll = 0; poll < kPollLimit; ++poll) {
    if (poll % kPollsBetweenPings == 0) answers.Ping();
    const HWND question = FindWindowW(L"#32770", kActivationCaption);
    if (question != nullptr && IsWindowVisible(question)) {
      PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
    } else if (ListPainted(list, rows)) {
      return true;
    }
    Sleep(1);
  }
  return false;
}

struct Started {
  KernelObject process;
  KernelObject thread;
};

Started Start(const std::wstring& program, const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + program + L"\"" + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    return {};
  }
  return {KernelObject(started.hProcess), KernelObject(started.hThread)};
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fputs("usage: install_timing PROGRAM ARCHIVE ROWS\n", stderr);
    return 1;
  }
  const std::wstring program = argv[1];
  const LRESULT rows = std::wcstol(argv[3], nullptr, 10);
  const Started running = Start(program, {});
  if (!running.process) return 2;
  // A program left running would take the next run's start as its second
  // instance.
  const auto fail = [&](int code) {
    TerminateProcess(running.process.get(), 1);
    return code;
  };
  const HWND dialog = WaitForPaintedList(rows);
  if (dialog == nullptr) return fail(3);

  const LARGE_INTEGER handedOver = tolvane::bench::Now();
  const Started second = Start(program, L" \"" + std::wstring(argv[2]) + L"\"");
  if (!second.process) return fail(4);
  AnswerTimes answers(dialog);
  if (!AnswerAndWaitForRows(GetDlgItem(dialog, IDC_MOD_LIST), rows + 1, answers)) return fail(5);
  const LARGE_INTEGER shown = tolvane::bench::Now();

  std::printf("install_ms=%.0f longest_answer_ms=%.0f\n", tolvane::bench::Milliseconds(handedOver, shown),
              answers.Longest());
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  WaitForSingleObject(running.process.get(), 60000);
  return 0;
}
