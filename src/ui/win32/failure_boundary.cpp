/*
 * Turns caught exceptions into words, logs them, and either queues them for the failure window or
 * shows a message box at once. A mutex guards the window handle and the queued list, so reports
 * may come from any thread. The window is only posted kFailureMessage and later drains the list
 * with TakeReportedFailures.
 */
#include "ui/win32/failure_boundary.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <new>
#include <system_error>

#include "library/debug_lines.h"
#include "library/platform/system_error.h"
#include "library/program_log.h"
#include "library/unicode.h"
#include "ui/win32/private_messages.h"

namespace tolvane::win32 {
namespace {

std::mutex g_mutex;
HWND g_window = nullptr;
std::vector<Failure> g_reported;

std::wstring Hex(unsigned long value) {
  wchar_t text[16] = {};
  // Eight upper-case hex digits after 0x; the 16-character buffer holds that and the terminator.
  std::swprintf(text, std::size(text), L"0x%08lX", value);
  return text;
}

// An HRESULT carries its severity in the top bit; a Win32 error never does.
std::wstring SystemCodeText(int code) {
  const auto value = static_cast<unsigned long>(code);
  // FAILED tests the sign bit: a code such as 0x80070005 takes the HRESULT form, while 5 gives
  // "(error 5)".
  if (FAILED(static_cast<HRESULT>(code))) return SystemErrorText(value) + L" (HRESULT " + Hex(value) + L")";
  return SystemErrorText(value) + L" (error " + std::to_wstring(value) + L")";
}

}  // namespace

std::wstring DescribeFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return L"there is not enough memory";
  } catch (const std::system_error& error) {
    // Only system-category codes are looked up as Windows errors; other categories keep the
    // exception's own UTF-8 message, converted with replacement.
    if (error.code().category() == std::system_category()) return SystemCodeText(error.code().value());
    return Utf8ToWideReplacing(error.what());
  } catch (const std::exception& error) {
    return Utf8ToWideReplacing(error.what());
  } catch (...) {
    return L"an unknown error";
  }
}

void LogFailure(std::wstring_view where, const std::exception_ptr& failure) noexcept {
  try {
    WriteDebugLine(L"Failure in " + std::wstring(where) + L": " + DescribeFailure(failure));
  } catch (...) {
    // Nothing more can be said without memory; the caller goes on as if logged.
  }
}

void ReportFailure(std::wstring_view where, std::wstring_view what, const std::exception_ptr& failure) noexcept {
  LogFailure(where, failure);
  try {
    // The Failure is built before the lock is taken, so a failed allocation leaves the list
    // untouched and ends in the catch below.
    const Failure told{std::wstring(what), DescribeFailure(failure)};
    HWND window = nullptr;
    {
      const std::lock_guard<std::mutex> lock(g_mutex);
      window = g_window;
      // Queued only when a window will be posted. The handle is copied out so that the post or the
      // message box happens after the lock is released.
      if (window != nullptr) g_reported.push_back(told);
    }
    if (window != nullptr) {
      PostMessageW(window, kFailureMessage, 0, 0);
    } else {
      MessageBoxW(nullptr, FailureMessageText(told).c_str(), L"Tolvane", MB_OK | MB_ICONERROR);
    }
  } catch (...) {
    // The log holds it.
  }
}

void ShowFailuresIn(HWND window) {
  const std::lock_guard<std::mutex> lock(g_mutex);
  g_window = window;
}

std::vector<Failure> TakeReportedFailures() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<Failure> taken;
  taken.swap(g_reported);
  return taken;
}

bool HasReportedFailures() {
  const std::lock_guard<std::mutex> lock(g_mutex);
  return !g_reported.empty();
}

std::wstring_view ActionOf(UINT message) {
  switch (message) {
    case WM_PAINT:
    case WM_DRAWITEM:
    case WM_ERASEBKGND:
      return L"drawing its window";
    case WM_GETOBJECT:
      return L"answering a screen reader";
    default:
      return L"what it was doing";
  }
}

std::wstring FailureMessageText(const Failure& failure) {
  const std::optional<std::wstring> log = ProgramLogPath();
  std::wstring text = L"Tolvane could not finish " + failure.what + L": " + failure.reason;
  // Adds a full stop only when the reason lacks one, so "access is denied." is not doubled.
  if (!text.empty() && text.back() != L'.') text += L'.';
  text += log ? L" Details are in " + *log + L"." : L" Details are in the debug output.";
  return text;
}

}  // namespace tolvane::win32
