// The file dialog of "Install new mod": its set-up, and the real system
// dialog answered by the test.

#include "ui/install/archive_file_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog_harness.h"
#include "main_dialog_fixture.h"
#include "support/zip_writer.h"

namespace tolvane::testing {
namespace {

// The request's values pass into OPENFILENAMEW as given. The file buffer is 2550 characters long,
// yet nMaxFile still reports the 260 it is told.
TEST(ArchiveFileDialogTest, OpensInTheRequestedFolderWithALargerBufferThanItIsTold) {
  ArchiveDialogRequest request;
  request.initialFileName = L"C:\\users\\player\\Downloads\\";
  request.title = L"Install new mod";
  request.defaultExtension = L"*.zip*";
  request.filter = L"All zips|*.zip||";
  request.flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  const ArchiveFileDialog dialog(request, nullptr);
  const OPENFILENAMEW& settings = dialog.Settings();
  EXPECT_EQ(dialog.BufferLength(), 2550u);
  EXPECT_EQ(std::wstring(settings.lpstrFile), request.initialFileName);
  EXPECT_EQ(settings.nMaxFile, 260u);
  EXPECT_EQ(std::wstring(settings.lpstrTitle), L"Install new mod");
  EXPECT_EQ(std::wstring(settings.lpstrDefExt), L"*.zip*");
  // Sixteen characters are compared on purpose: each '|' in "All zips|*.zip||" becomes a NUL, and
  // a wstring built from the pointer alone would stop at the first one.
  EXPECT_EQ(std::wstring(settings.lpstrFilter, 16), std::wstring(L"All zips\0*.zip\0\0", 16));
  EXPECT_EQ(settings.Flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER));
}

// The zeroed buffer makes the result empty if the dialog answers nothing to CDM_GETFOLDERPATH.
std::wstring FolderShown(HWND fileDialog) {
  wchar_t folder[MAX_PATH] = {};
  SendMessageW(fileDialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
  return folder;
}

// The button with the system's own file dialog and message boxes, each
// answered by the test: an archive picked (and the new mod activated), or
// the dialog cancelled.
TEST_F(MainDialogTest, InstallButtonUsesTheRealFileDialog) {
  // The archive is written before the cases run, so the pick case finds it in Downloads, the
  // folder the dialog must open in.
  temp.WriteFile("Downloads/Sails.zip", MakeZip({{"Sails/readme.html", "<h1>Sails</h1>"}}));
  const struct {
    bool pick;
    std::vector<std::wstring> rows;
  } cases[] = {
      {false, {L"Anchors", L"Ships*"}},
      {true, {L"Anchors", L"Sails*", L"Ships*"}},
  };
  for (const auto& c : cases) {
    CTolvaneDlg real(dialog.folders);
    RunDialog(real, [&](CTolvaneDlg& d) {
      std::wstring folder;
      HWND owner = nullptr;
      // The answerers are set up before the click and answer the real boxes as they appear. This
      // one records the folder and owner, then either picks the archive or cancels.
      DialogAnswerer fileDialog(L"Install new mod", [&](HWND box) {
        folder = FolderShown(box);
        owner = GetWindow(box, GW_OWNER);
        if (c.pick) PickInFileDialog(box, temp.Path("Downloads/Sails.zip"));
        else EndBox(box);
      });
      DialogAnswerer question(L"Should this mod be activated?", [](HWND box) {
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
      });
      Click(d, IDC_INSTALL_MOD);
      WaitForInstalls(d);
      EXPECT_TRUE(fileDialog.answered);
      // The activation question comes only once an archive has been picked.
      EXPECT_EQ(question.answered, c.pick);
      // The comparison ignores case, since the folder the dialog reports may be cased differently
      // from the test's path.
      EXPECT_EQ(lstrcmpiW(folder.c_str(), temp.Path("Downloads").c_str()), 0) << folder;
      EXPECT_EQ(owner, d.GetSafeHwnd());
      EXPECT_EQ(Rows(d.GetDlgItem(IDC_MOD_LIST)), c.rows);
      EXPECT_TRUE(IsWindowEnabled(d.GetSafeHwnd()));
    });
    EXPECT_FALSE(GameExists("TempMods")) << "never made for a cancelled dialog, removed once emptied";
  }
}

}  // namespace
}  // namespace tolvane::testing
