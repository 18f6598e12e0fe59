// The Win32 bin on any thread: COM is the caller's, and a thread's COM is as
// it was after the call.

#include <gtest/gtest.h>
#include <objbase.h>

#include <thread>

#include "library/platform/recycle_bin.h"
#include "support/temp_folder.h"
#include "support/test_recycle_bin.h"

namespace tolvane {
namespace {

struct ThreadRun {
  bool recycled = false;
  HRESULT probe = E_FAIL;  // CoInitializeEx for a single-threaded apartment, right after the call
  HRESULT after = E_FAIL;  // the same once the thread has undone its own COM
};

// `apartment`: the thread's own CoInitializeEx flags, or -1 for none.
ThreadRun RunOnThread(int apartment, const std::wstring& path) {
  ThreadRun run;
  std::thread([&] {
    const HRESULT own = apartment < 0 ? E_FAIL : CoInitializeEx(nullptr, static_cast<DWORD>(apartment));
    run.recycled = MoveToRecycleBin(path);
    run.probe = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(run.probe)) CoUninitialize();
    if (SUCCEEDED(own)) CoUninitialize();
    run.after = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(run.after)) CoUninitialize();
  }).join();
  return run;
}

TEST(RecycleBinThreads, RecyclesOnAnyThreadAndLeavesItsComAsItWas) {
  struct Case {
    const char* name;
    int apartment;
    HRESULT probe;  // what the thread's COM answers right after the call
  };
  const Case cases[] = {
      {"a thread without COM", -1, S_OK},
      {"a single-threaded apartment, as the dialog's", COINIT_APARTMENTTHREADED, S_FALSE},
      {"the multithreaded apartment", COINIT_MULTITHREADED, RPC_E_CHANGED_MODE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TestRecycleBin bin(testing::TestRecycleBin::Start::kTrash);
    testing::TempFolder temp;
    temp.WriteFile("Ships/readme.html", "readme");

    const ThreadRun run = RunOnThread(c.apartment, temp.Path("Ships"));
    EXPECT_TRUE(run.recycled);
    EXPECT_FALSE(temp.Exists("Ships"));
    EXPECT_EQ(testing::ReadFileAt(bin.Files() / "Ships" / "readme.html"), "readme");
    EXPECT_EQ(run.probe, c.probe);
    EXPECT_EQ(run.after, S_OK);
  }
}

}  // namespace
}  // namespace tolvane
