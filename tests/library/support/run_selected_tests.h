#pragma once

#include <gtest/gtest.h>

#include <cstdio>

namespace tolvane::testing {

// RUN_ALL_TESTS, failing a run that selects no test: GoogleTest passes a run
// whose filter matches nothing, and runs that pick their tests by name
// (--gtest_filter) would then pass when the tests they name were renamed.
inline int RunSelectedTests() {
  const int result = RUN_ALL_TESTS();
  if (::testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "No test matches the filter.\n");
    return 1;
  }
  return result;
}

}  // namespace tolvane::testing
