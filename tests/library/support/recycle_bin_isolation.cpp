// Part of every library test program: deletions reach no Recycle Bin but a
// test's own, whichever test runs first.

#include <gtest/gtest.h>

#include "support/test_recycle_bin.h"

namespace tolvane::testing {
namespace {

class RecycleBinIsolation final : public ::testing::Environment {
 public:
  void SetUp() override { KeepAwayFromTheUsersRecycleBin(); }
};

[[maybe_unused]] ::testing::Environment* const g_isolation =
    ::testing::AddGlobalTestEnvironment(new RecycleBinIsolation);

}  // namespace
}  // namespace tolvane::testing
