#include "support/test_recycle_bin.h"

#include "support/scoped_environment.h"
#include "support/temp_folder.h"

namespace tolvane::testing {

struct TestRecycleBin::Platform {
  TempFolder home;
  ScopedEnvironment environment;
};

TestRecycleBin::TestRecycleBin(Start start) : platform_(std::make_unique<Platform>()) {
  home_ = platform_->home.root();
  platform_->environment.Set("HOME", home_.string());
  platform_->environment.Unset("XDG_DATA_HOME");
  if (start == Start::kTrash) MakeEmptyTrash();
}

TestRecycleBin::~TestRecycleBin() = default;

// A data home that does not exist, in a folder of the tests' own: no bin.
void KeepAwayFromTheUsersRecycleBin() {
  static const TempFolder folder;
  static ScopedEnvironment environment;
  environment.Set("XDG_DATA_HOME", (folder.root() / "no data home").string());
}

}  // namespace tolvane::testing
