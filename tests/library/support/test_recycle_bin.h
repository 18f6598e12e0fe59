#pragma once

#include <filesystem>
#include <memory>

namespace tolvane::testing {

// A Recycle Bin of the test's own for the object's lifetime: an empty
// $HOME/.local/share/Trash with its files and info folders, or no data home
// (.local/share) at all, where both backends find no bin.
// Natively: a temporary HOME, with XDG_DATA_HOME unset; both are restored.
// Under Wine, whose HOME cannot be changed from inside: the tests' private
// home (build/windows/wine/home), whose .local folder is made or removed here
// and removed at the end. The test programs that use it there hold one
// resource lock, so that no two change that folder at once. Wine's shell
// looks for the Trash once per process, at its first recycling: a process
// keeps to one kind of bin (tests/library/CMakeLists.txt, APART).
class TestRecycleBin {
 public:
  enum class Start { kNoTrash, kTrash };
  explicit TestRecycleBin(Start start);
  TestRecycleBin(const TestRecycleBin&) = delete;
  TestRecycleBin& operator=(const TestRecycleBin&) = delete;
  ~TestRecycleBin();

  const std::filesystem::path& home() const { return home_; }
  std::filesystem::path Trash() const { return home_ / ".local" / "share" / "Trash"; }
  // Where the bin keeps what it took.
  std::filesystem::path Files() const { return Trash() / "files"; }

 private:
  void MakeEmptyTrash() const {
    std::filesystem::create_directories(Files());
    std::filesystem::create_directories(Trash() / "info");
  }

  struct Platform;
  std::unique_ptr<Platform> platform_;
  std::filesystem::path home_;
};

// Natively, points XDG_DATA_HOME at a folder that does not exist for the
// whole test program, so that no test reaches the user's own Trash; a test
// that wants a bin makes a TestRecycleBin. Under Wine the wrapper's private
// HOME already keeps the tests away from it.
void KeepAwayFromTheUsersRecycleBin();

}  // namespace tolvane::testing
