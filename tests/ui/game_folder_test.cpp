// The dialog's game folder: the question at start under Wine when one
// Proton folder holds mods, the menu of "Open Orlath folder", the caption
// and the button's tooltip, and a second start's handover for another folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "library/game_folder_choice.h"
#include "main_dialog_fixture.h"
#include "menu_answerer.h"
#include "support/settings_place.h"
#include "ui/install/archive_handover.h"

namespace tolvane::testing {
namespace {

// Under Wine, with the test's own Linux home: Wine fixes its Trash once per
// process, so the real home is never moved for a test.
class TestLinuxHost final : public LinuxHost {
 public:
  explicit TestLinuxHost(std::wstring home) : home_(std::move(home)) {}
  bool UnderWine() const override { return true; }
  std::optional<std::wstring> HomeFolder() const override { return home_; }
  std::optional<std::wstring> FileSystemPath(const std::wstring&) const override { return std::nullopt; }

 private:
  std::wstring home_;
};

constexpr char kProtonGame[] =
    "home/.local/share/Steam/steamapps/compatdata/2087/pfx/drive_c/users/steamuser/Documents/My Games/Orlath";

// The menu's items, separators not counted.
constexpr int kChooseItem = 0;
constexpr int kDefaultItem = 1;
constexpr int kFirstProtonItem = 2;

class GameFolderTest : public MainDialogTest {
 protected:
  GameFolderTest() {
    main.UseSettingsStore(store);
    main.UseLinuxHost(host);
    temp.MakeFolder(std::string(kProtonGame) + "/Mods/Harbour");
  }
  std::wstring ProtonFolder() const { return temp.Path(kProtonGame); }
  // The default folder as a first start under Wine finds it: nothing yet.
  void EmptyTheDefaultFolder() const {
    for (const char* folder : {"Mods", "inactivemods"})
      std::filesystem::remove_all(temp.root() / InGame(folder));
  }
  static void WaitForTheSearch(const CTolvaneDlg& d) {
    PumpUntil([&] { return d.ProtonFolders().has_value(); });
    PumpPending();
  }
  // The menu as the keyboard opens it: Shift+F10 with the button focused.
  static void OpenMenuByKeyboard(CTolvaneDlg& d) {
    const HWND button = d.GetDlgItem(IDC_OPEN_GAME_FOLDER);
    d.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    PostMessageW(button, WM_SYSKEYDOWN, VK_F10, 1);
    PumpPending();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  }
  static void OpenMenuByMenuKey(CTolvaneDlg& d) {
    const HWND button = d.GetDlgItem(IDC_OPEN_GAME_FOLDER);
    d.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(button), TRUE);
    PostMessageW(button, WM_KEYDOWN, VK_APPS, 1);
    PostMessageW(button, WM_KEYUP, VK_APPS, 0xC0000001);
    PumpPending();
  }
  static void OpenMenuByRightClick(CTolvaneDlg& d) {
    const HWND button = d.GetDlgItem(IDC_OPEN_GAME_FOLDER);
    RECT place{};
    GetWindowRect(button, &place);
    d.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(button),
                  MAKELPARAM(place.left + 4, place.top + 4));
  }
  static std::wstring Caption(const CTolvaneDlg& d) {
    wchar_t caption[512] = {};
    GetWindowTextW(d.GetSafeHwnd(), caption, 512);
    return caption;
  }
  std::optional<std::wstring> Chosen() { return GameFolderSettings(store).ChosenFolder(); }

  SettingsPlace place;
  SystemSettingsStore store{place.place()};
  TestLinuxHost host{temp.Path("home")};
};

TEST_F(GameFolderTest, AsksAtStartForTheOneProtonFolderWithMods) {
  EmptyTheDefaultFolder();
  dialog.window.answers = {IDYES};
  RunDialog(main, [&](CTolvaneDlg& d) {
    WaitForTheSearch(d);
    PumpUntil([&] { return !d.Game().IsDefault(); });
    EXPECT_EQ(d.Game().Folder(), ProtonFolder());
    EXPECT_EQ(Caption(d), L"Tolvane - " + ProtonFolder());
    EXPECT_EQ(d.GameFolderTooltip().Text(), L"Game folder: " + ProtonFolder());
    EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), std::vector<std::wstring>{L"Harbour*"});
  });
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, L"Orlath's mods were found in Steam's Proton prefix: " +
                                                ProtonFolder() + L". Manage that folder?");
  EXPECT_EQ(dialog.window.messages[0].style, DialogWindow::kYesNoQuestion);
  EXPECT_EQ(Chosen(), ProtonFolder());
}

// No is kept for that folder: the next start asks nothing and stays.
TEST_F(GameFolderTest, NoAtStartIsRememberedForThatFolder) {
  EmptyTheDefaultFolder();
  dialog.window.answers = {IDNO};
  for (int start = 0; start < 2; ++start) {
    CTolvaneDlg again(dialog.folders);
    again.UseDialogWindow(dialog.window);
    again.UseSettingsStore(store);
    again.UseLinuxHost(host);
    RunDialog(again, [&](CTolvaneDlg& d) {
      WaitForTheSearch(d);
      EXPECT_TRUE(d.Game().IsDefault());
      EXPECT_EQ(Caption(d), L"Tolvane");
      EXPECT_EQ(d.GameFolderTooltip().Text(), L"Game folder: " + GameFolderPath());
    });
  }
  EXPECT_EQ(dialog.window.messages.size(), 1u) << "asked at the first start only";
  EXPECT_EQ(Chosen(), std::nullopt);
  EXPECT_TRUE(GameFolderSettings(store).WasOffered(ProtonFolder()));
}

// A folder that has mods is never replaced by an offer.
TEST_F(GameFolderTest, NothingIsOfferedWhileTheFolderInUseHasMods) {
  RunDialog(main, [&](CTolvaneDlg& d) { WaitForTheSearch(d); });
  EXPECT_TRUE(dialog.window.messages.empty());
  EXPECT_FALSE(GameFolderSettings(store).WasOffered(ProtonFolder()));
}

// From the keyboard and the mouse: a Proton folder found, back to the
// default, and a folder picked that is not Orlath's, which is asked about.
TEST_F(GameFolderTest, TheButtonsMenuChangesTheFolder) {
  temp.MakeFolder("Photos");
  dialog.window.folderChoice = temp.Path("Photos");
  dialog.window.answers = {IDNO};
  RunDialog(main, [&](CTolvaneDlg& d) {
    WaitForTheSearch(d);
    {
      MenuAnswerer dismissed(-1);
      OpenMenuByMenuKey(d);
      EXPECT_TRUE(dismissed.shown) << "the menu key";
    }
    MenuAnswerer proton(kFirstProtonItem);
    OpenMenuByKeyboard(d);
    ASSERT_TRUE(proton.shown);
    EXPECT_EQ(proton.texts.size(), 4u);
    EXPECT_EQ(proton.texts[0], L"&Choose the game folder...");
    EXPECT_EQ(proton.texts[1], L"Use the &default game folder");
    EXPECT_EQ(proton.greyed[1], true) << "the default is in use";
    EXPECT_EQ(proton.texts[3].substr(0, 8), L"Proton: ");
    EXPECT_EQ(d.Game().Folder(), ProtonFolder());
    EXPECT_EQ(Chosen(), ProtonFolder());
    EXPECT_EQ(Caption(d), L"Tolvane - " + ProtonFolder());
    EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), std::vector<std::wstring>{L"Harbour*"});

    MenuAnswerer standard(kDefaultItem);
    OpenMenuByRightClick(d);
    EXPECT_EQ(standard.greyed[1], false);
    EXPECT_EQ(standard.checked[3], true) << "the Proton folder in use";
    EXPECT_TRUE(d.Game().IsDefault());
    EXPECT_EQ(Chosen(), std::nullopt);
    EXPECT_EQ(Caption(d), L"Tolvane");
    EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), (std::vector<std::wstring>{L"Anchors", L"Ships*"}));

    MenuAnswerer choosing(kChooseItem);
    OpenMenuByRightClick(d);
    EXPECT_TRUE(choosing.shown);
    EXPECT_TRUE(d.Game().IsDefault()) << "No to a folder that is not Orlath's";
  });
  EXPECT_EQ(dialog.window.folderPickerStarts, std::vector<std::wstring>{GameFolderPath()});
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, kUnlikeGameFolderQuestion);
}

// The folder given for this run is shown and used, and nothing is offered
// in its place; a handover naming another folder is refused, unread.
TEST_F(GameFolderTest, AFolderGivenForThisRunIsShownAndKeepsItsHandovers) {
  temp.MakeFolder("Given/Mods/Oars");
  main.UseGameFolder(ChooseGameFolder(temp.Path("Given"), std::nullopt, dialog.folders));
  const std::vector<std::wstring> archive{temp.Path("Downloads/Sails.zip")};
  RunDialog(main, [&](CTolvaneDlg& d) {
    WaitForTheSearch(d);
    EXPECT_EQ(Caption(d), L"Tolvane - " + temp.Path("Given"));
    EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), std::vector<std::wstring>{L"Oars*"});
    std::wstring text;
    const COPYDATASTRUCT other = HandoverBlock(Handover{GameFolderPath(), archive}, text);
    EXPECT_EQ(d.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&other)), kHandoverForAnotherGameFolder);
    EXPECT_FALSE(d.InstallPending());
    const COPYDATASTRUCT same = HandoverBlock(Handover{temp.Path("Given") + L"\\", {}}, text);
    EXPECT_EQ(d.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&same)), kHandoverTaken);
  });
  EXPECT_TRUE(dialog.window.messages.empty());
  EXPECT_EQ(Chosen(), std::nullopt) << "for this run only";
}

// A chosen folder that is gone is said once, and the default one used.
TEST_F(GameFolderTest, AChosenFolderThatIsGoneIsSaidOnce) {
  GameFolderSettings(store).Choose(temp.Path("Gone"));
  main.UseGameFolder(ChooseGameFolder(std::nullopt, Chosen(), dialog.folders));
  RunDialog(main, [&](CTolvaneDlg& d) {
    WaitForTheSearch(d);
    EXPECT_TRUE(d.Game().IsDefault());
    EXPECT_EQ(Caption(d), L"Tolvane");
  });
  ASSERT_EQ(dialog.window.messages.size(), 1u);
  EXPECT_EQ(dialog.window.messages[0].text, L"The game folder you chose, " + temp.Path("Gone") +
                                                L", is not there. Tolvane uses " + GameFolderPath() +
                                                L" instead.");
  EXPECT_EQ(Chosen(), temp.Path("Gone")) << "kept for when it returns";
}

}  // namespace
}  // namespace tolvane::testing
