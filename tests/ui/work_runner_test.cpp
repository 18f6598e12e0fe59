// Long work's hand-over: the worker's only blocking call to the dialog's
// thread is a question it must ask.

#include "ui/work/work_runner.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "main_dialog_fixture.h"
#include "support/zip_writer.h"

namespace tolvane::testing {
namespace {

// The file dialog shows on the dialog's thread before the work starts; a
// new mod's activation question is the one call across, an update makes
// none.
TEST_F(MainDialogTest, AnInstallCrossesThreadsOnlyForItsQuestion) {
  const struct {
    const char* label;
    const char* mod;
    std::size_t crossings;
  } cases[] = {{"a new mod", "Sails", 1}, {"an update", "Ships", 0}};
  RunDialog(main, [&](CTolvaneDlg& d) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.label);
      const std::string name = std::string(c.mod) + ".zip";
      temp.WriteFile("Downloads/" + name, MakeZip({{std::string(c.mod) + "/readme.html", "<h1>new</h1>"}}));
      dialog.window.archiveChoice = temp.Path("Downloads/" + name);
      const std::size_t before = d.Work().BlockingCalls();
      Click(d, IDC_INSTALL_MOD);
      WaitForInstalls(d);
      EXPECT_EQ(d.Work().BlockingCalls() - before, c.crossings);
      EXPECT_TRUE(GameExists("Mods/" + std::string(c.mod) + "/readme.html"));
    }
  });
}

}  // namespace
}  // namespace tolvane::testing
