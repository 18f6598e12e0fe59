#pragma once

// The one boundary where a failure no code below could handle ends: every
// window procedure, the worker and the entry point catch through
// GuardedCall. A failure is logged (where, why, when) and the player is
// told once, in a message that the window set by ShowFailuresIn shows when
// it gets kFailureMessage: posted, so that it never shows inside a paint, a
// message box's own loop or a call from another process.

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::win32 {

struct Failure {
  std::wstring what;    // what the player was doing, for the message ("the install")
  std::wstring reason;  // the exception's words, or its HRESULT or Win32 error
};

// The words for a caught exception.
std::wstring DescribeFailure(const std::exception_ptr& failure);

// Writes one line to the log: where the failure was caught and why.
void LogFailure(std::wstring_view where, const std::exception_ptr& failure) noexcept;

// Logs the failure and has it told: posted to the window that shows
// failures; with none (before the dialog, after it), told at once in a
// message box of its own.
void ReportFailure(std::wstring_view where, std::wstring_view what, const std::exception_ptr& failure) noexcept;

// The window that gets kFailureMessage from now on; nullptr: none.
void ShowFailuresIn(HWND window);

// The failures reported and not yet told, oldest first; taking them empties
// the list.
std::vector<Failure> TakeReportedFailures();
bool HasReportedFailures();

// "Tolvane could not finish WHAT: REASON. Details are in LOG."
std::wstring FailureMessageText(const Failure& failure);

// What the player was doing when a window procedure failed on `message`,
// as the failure message names it.
std::wstring_view ActionOf(UINT message);

// `call`'s result, or `onFailure` once anything it threw was reported.
template <class Result, class Call>
Result GuardedCall(std::wstring_view where, std::wstring_view what, Result onFailure, Call&& call) noexcept {
  try {
    return call();
  } catch (...) {
    ReportFailure(where, what, std::current_exception());
    return onFailure;
  }
}

}  // namespace tolvane::win32
