/*
 * Checks the order in which MakeProcessDpiAware tries the DPI functions it is given. Fakes append
 * each call to g_calls, and each case either leaves functions out or has the per-monitor context
 * refused. The context call comes first. If it is absent or returns FALSE, the shcore call with 2
 * follows, or SetProcessDPIAware when shcore is absent. A second test checks that Optional() finds
 * the system's real functions.
 */
#include "ui/win32/dpi_awareness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvane {
namespace {

std::vector<std::string> g_calls;
// This is FakeSetContext's return value; FALSE makes the sequence go on to the next function.
BOOL g_contextAnswer = FALSE;

BOOL WINAPI FakeSetAware() {
  g_calls.push_back("SetProcessDPIAware");
  return TRUE;
}
BOOL WINAPI FakeSetContext(DPI_AWARENESS_CONTEXT context) {
  g_calls.push_back(context == DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 ? "context:-4" : "context:other");
  return g_contextAnswer;
}
HRESULT WINAPI FakeSetAwareness(int awareness) {
  g_calls.push_back("SetProcessDpiAwareness:" + std::to_string(awareness));
  return E_ACCESSDENIED;  // ignored: the sequence ends all the same
}

struct Case {
  const char* name;
  bool hasContext;
  BOOL contextAnswer;
  bool hasShcore;
  std::vector<std::string> calls;
};

TEST(DpiAwarenessTest, TriesEachFunctionInTurn) {
  const Case cases[] = {
      {"context accepted", true, TRUE, true, {"context:-4"}},
      {"context refused", true, FALSE, true, {"context:-4", "SetProcessDpiAwareness:2"}},
      {"context refused, no shcore", true, FALSE, false, {"context:-4", "SetProcessDPIAware"}},
      {"no context", false, FALSE, true, {"SetProcessDpiAwareness:2"}},
      {"only user32's oldest", false, FALSE, false, {"SetProcessDPIAware"}},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    g_contextAnswer = c.contextAnswer;
    OptionalFunctions functions;
    functions.setProcessDPIAware = FakeSetAware;
    // A null pointer is a function the sequence must skip, as the "no context" cases show.
    functions.setProcessDpiAwarenessContext = c.hasContext ? FakeSetContext : nullptr;
    functions.setProcessDpiAwareness = c.hasShcore ? FakeSetAwareness : nullptr;
    MakeProcessDpiAware(functions);
    EXPECT_EQ(g_calls, c.calls) << c.name;
  }
}

// The shell library is loaded for its functions, not found only when
// something else happened to load it first.
TEST(OptionalFunctionsTest, TheSystemsDpiFunctionsAreFound) {
  EXPECT_NE(Optional().getDpiForMonitor, nullptr);
  EXPECT_NE(Optional().setProcessDpiAwareness, nullptr);
  EXPECT_NE(Optional().setProcessDPIAware, nullptr);
}

}  // namespace
}  // namespace tolvane
