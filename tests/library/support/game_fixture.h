#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/fake_dialog.h"
#include "support/temp_folder.h"

namespace tolvane::testing {

// A test with its own Documents folder and a fake main dialog whose known
// folders point at it. Paths given to the helpers are relative to
// GameFolder ("Mods/Ships") unless they say otherwise.
class GameFixture : public ::testing::Test {
 protected:
  GameFixture() {
    temp.MakeFolder("Documents/My Games/Orlath");
    temp.MakeFolder("Downloads");
    dialog.folders.documents = temp.Path("Documents");
    dialog.folders.downloads = temp.Path("Downloads");
  }

  static std::string InGame(std::string_view relative) {
    return "Documents/My Games/Orlath/" + std::string(relative);
  }
  // The paths the library builds for GameFolder and what lies below it.
  std::wstring GameFolderPath() const { return *dialog.folders.documents + L"\\My Games\\Orlath"; }
  std::wstring GamePathOf(std::wstring_view tail) const {
    return GameFolderPath() + L"\\" + std::wstring(tail);
  }

  void MakeGameFolder(std::string_view relative) const { temp.MakeFolder(InGame(relative)); }
  void WriteGameFile(std::string_view relative, std::string_view bytes) const {
    temp.WriteFile(InGame(relative), bytes);
  }
  bool GameExists(std::string_view relative) const { return temp.Exists(InGame(relative)); }
  std::vector<std::string> ListGame(std::string_view relative) const { return temp.List(InGame(relative)); }
  // The row whose text is `name`; a failure when there is none.
  int RowOf(const std::wstring& name) const {
    for (int row = 0; row < dialog.modList.GetCount(); ++row) {
      if (dialog.modList.GetText(row) == name) return row;
    }
    ADD_FAILURE() << "no row for the mod";
    return -1;
  }

  TempFolder temp;
  FakeDialog dialog;
};

}  // namespace tolvane::testing
