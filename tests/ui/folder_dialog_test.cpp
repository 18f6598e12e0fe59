#include "ui/framework/folder_dialog.h"

#include <gtest/gtest.h>

#include "dialog_harness.h"
#include "support/temp_folder.h"
#include "ui/win32/thread_setup.h"

namespace tolvane::testing {
namespace {

constexpr wchar_t kTitle[] = L"Choose Orlath's game folder";

// The system's picker, answered as a player would: a folder typed and
// picked, or Cancel.
TEST(PickFolder, GivesTheFolderPickedOrNothingWhenCancelled) {
  const win32::ComApartment apartment;
  TempFolder temp;
  temp.MakeFolder("Games/Orlath");
  temp.MakeFolder("Start");
  {
    DialogAnswerer picker(kTitle, [&](HWND box) { PickInFileDialog(box, temp.Path("Games/Orlath")); });
    EXPECT_EQ(PickFolder(nullptr, kTitle, temp.Path("Start")), temp.Path("Games/Orlath"));
    EXPECT_TRUE(picker.answered);
  }
  DialogAnswerer cancelled(kTitle, [](HWND box) { EndBox(box); });
  EXPECT_EQ(PickFolder(nullptr, kTitle, L""), std::nullopt);
  EXPECT_TRUE(cancelled.answered);
}

}  // namespace
}  // namespace tolvane::testing
