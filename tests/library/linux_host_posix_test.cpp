// The POSIX stand-in for the Linux facts: never Wine, the home from $HOME,
// Linux paths as they are.

#include "library/platform/linux_host.h"

#include <gtest/gtest.h>

#include "support/scoped_environment.h"

namespace tolvane {
namespace {

TEST(SystemLinuxHost, PosixTakesTheHomeAndPathsAsTheyAre) {
  const SystemLinuxHost host;
  testing::ScopedEnvironment environment;
  environment.Set("HOME", "/home/ana//");
  EXPECT_FALSE(host.UnderWine());
  EXPECT_EQ(host.HomeFolder(), L"/home/ana");
  environment.Set("HOME", "relative");
  EXPECT_EQ(host.HomeFolder(), std::nullopt);
  environment.Unset("HOME");
  EXPECT_EQ(host.HomeFolder(), std::nullopt);
  EXPECT_EQ(host.FileSystemPath(L"/mnt/Sp\u00e4ter Spiele"), L"/mnt/Sp\u00e4ter Spiele");
}

}  // namespace
}  // namespace tolvane
