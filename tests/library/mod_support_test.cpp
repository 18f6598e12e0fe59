/*
 * Checks the mod support switch: a check box that shows the EnableMods value in the Gameplay
 * section of the game's Prefs.ini under Documents, and a click that writes it. The mod list is
 * enabled only while the switch is on. ReadModSupport only reads the file. SetModSupport writes
 * the check box's state, then shows what the file holds, and reports any failure in a message.
 * Game gives each case its own temporary Documents tree and fake dialog. ShownLog, with its logged
 * controls, records what the file held each time a control changed, to show the file is written
 * before the switch shows it.
 */
#include "library/mod_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "library/file_system_faults.h"
#include "library/platform/profile_ini.h"
#include "support/fake_dialog.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using testing::FakeDialog;
using testing::TempFolder;

constexpr int kUnchecked = CheckBoxControl::kUnchecked;
constexpr int kChecked = CheckBoxControl::kChecked;
constexpr int kIndeterminate = 2;  // BST_INDETERMINATE
// A default that no stored value equals, so getting it back from ReadProfileInteger means the key
// is absent.
constexpr int kNoKey = -99;
// The Prefs.ini path below the temporary folder, inside the folder Game makes by default.
const char kPrefs[] = "Documents/My Games/Orlath/Prefs.ini";

// One case's own Documents folder, holding `folder` (GameFolder unless a
// test says otherwise), and a fake dialog whose known folders point at it.
struct Game {
  // Only the folder is made, not Prefs.ini; each test writes the file itself when its case needs
  // one.
  explicit Game(const char* folder = "Documents/My Games/Orlath") {
    temp.MakeFolder(folder);
    // Points the dialog's Documents folder at the temporary one, so every path the code builds
    // falls inside it.
    dialog.folders.documents = temp.Path("Documents");
  }
  std::wstring PrefsPath() const { return temp.Path(kPrefs); }
  // Reads the value back with the system's reader, giving kNoKey when the key is absent.
  int Stored() const { return ReadProfileInteger(L"Gameplay", L"EnableMods", kNoKey, PrefsPath()); }
  // The state a check box with BS_AUTOCHECKBOX has after a click, then the
  // click's notification.
  void Click() {
    // Any state other than unchecked, indeterminate included, becomes unchecked.
    dialog.modSupport.state = dialog.modSupport.state == kUnchecked ? kChecked : kUnchecked;
    SetModSupport(dialog.Context());
  }
  // The dialog showing the switch the other way, so that every expectation
  // about it can fail.
  void ShowOpposite(bool on) {
    dialog.modSupport.state = on ? kUnchecked : kChecked;
    dialog.modList.enabled = !on;
  }
  void ExpectShows(bool on) const {
    // The list must be enabled exactly when the check box shows checked.
    EXPECT_EQ(dialog.modSupport.state, on ? kChecked : kUnchecked);
    EXPECT_EQ(dialog.modList.enabled, on);
  }

  TempFolder temp;
  FakeDialog dialog;
};

TEST(ReadModSupport, ShowsTheKeyAndNeverWritesTheFile) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    bool on;
  };
  // Only a value read as 1 turns the switch on; 2, -1, text and an empty value are off. Text after
  // the 1, spaces around key and value, and names in another case are all accepted. Only the first
  // [Gameplay] section counts, and in it the first EnableMods wins. A key before any section, or
  // in another section, is not found.
  const Case cases[] = {
      {"one", "[Gameplay]\r\nEnableMods=1\r\n", true},
      {"zero", "[Gameplay]\r\nEnableMods=0\r\n", false},
      {"two", "[Gameplay]\r\nEnableMods=2\r\n", false},
      {"text that is no number", "[Gameplay]\r\nEnableMods=yes\r\n", false},
      {"negative", "[Gameplay]\r\nEnableMods=-1\r\n", false},
      {"empty value", "[Gameplay]\r\nEnableMods=\r\n", false},
      {"one followed by text", "[Gameplay]\r\nEnableMods=1 ; on\r\n", true},
      {"spaces around", "[Gameplay]\r\n  EnableMods =  1  \r\n", true},
      {"names in another case", "[GAMEPLAY]\nenablemods=1\n", true},
      {"key in another section", "[Graphics]\nEnableMods=1\n", false},
      {"key before any section", "EnableMods=1\n[Gameplay]\nVolume=7\n", false},
      {"first duplicate key is off", "[Gameplay]\nEnableMods=0\nEnableMods=1\n", false},
      {"first duplicate key is on", "[Gameplay]\nEnableMods=1\nEnableMods=0\n", true},
      {"key only in a later duplicate section", "[Gameplay]\nVolume=7\n[Gameplay]\nEnableMods=1\n", false},
      {"no section", "[Graphics]\nWidth=1920\n", false},
      {"empty file", "", false},
      {"no file", std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    if (c.file) game.temp.WriteFile(kPrefs, *c.file);
    // Showing the opposite first means a read that changed nothing would fail ExpectShows.
    game.ShowOpposite(c.on);
    ReadModSupport(game.dialog.Context());
    game.ExpectShows(c.on);
    // The file exists only if the case wrote it, and its bytes stay unchanged: reading never
    // creates or rewrites Prefs.ini.
    EXPECT_EQ(game.temp.Exists(kPrefs), c.file.has_value());
    if (c.file) {
      EXPECT_EQ(game.temp.ReadFile(kPrefs), *c.file);
    }
  }
}

TEST(ModSupport, FindsPrefsInAnotherCase) {
  // The folders and the file differ in case from the usual names, and the lookup must still find
  // them.
  Game game("Documents/my games/ORLATH");
  game.temp.WriteFile("Documents/my games/ORLATH/PREFS.INI", "[Gameplay]\nEnableMods=1\n");
  game.ShowOpposite(true);
  ReadModSupport(game.dialog.Context());
  game.ExpectShows(true);
  game.Click();
  game.ExpectShows(false);
  // The click writes into PREFS.INI itself rather than making a second file with the usual name.
  EXPECT_EQ(game.temp.List("Documents/my games/ORLATH"), std::vector<std::string>{"PREFS.INI"});
  const std::wstring prefs = game.temp.Path("Documents/my games/ORLATH/PREFS.INI");
  EXPECT_EQ(ReadProfileInteger(L"Gameplay", L"EnableMods", kNoKey, prefs), 0);
}

// What the check box and the list show at each change, beside what the
// file holds at that moment.
class ShownLog {
 public:
  struct Change {
    std::string control;
    int shown;
    int stored;
  };
  explicit ShownLog(std::wstring prefs) : prefs_(std::move(prefs)) {}
  void Shown(const std::string& control, int shown) {
    // Reads the stored value at the moment of the change, so showing a state before writing it
    // would be caught.
    changes.push_back({control, shown, ReadProfileInteger(L"Gameplay", L"EnableMods", kNoKey, prefs_)});
  }
  std::vector<Change> changes;

 private:
  std::wstring prefs_;
};

class LoggedCheckBox final : public CheckBoxControl {
 public:
  LoggedCheckBox(ShownLog& log, int stateAtStart) : state(stateAtStart), log_(log) {}
  int GetCheck() const override { return state; }
  void SetCheck(int checked) override {
    state = checked;
    // Only kChecked logs as 1; unchecked and indeterminate both log as 0.
    log_.Shown("check box", checked == kChecked ? 1 : 0);
  }
  int state;

 private:
  ShownLog& log_;
};

// Only Enable is logged; the switch uses nothing else of the list.
class LoggedList final : public ModListControl {
 public:
  LoggedList(ShownLog& log, bool enabledAtStart) : enabled(enabledAtStart), log_(log) {}
  void Enable(bool enable) override {
    enabled = enable;
    log_.Shown("list", enable ? 1 : 0);
  }
  void SetRedraw(bool) override {}
  void ResetContent() override {}
  void BeginFill(int) override {}
  void EndFill() override {}
  int AddString(const std::wstring&) override { return -1; }
  void SetItemData(int, std::intptr_t) override {}
  std::intptr_t GetItemData(int) const override { return 0; }
  int GetCount() const override { return 0; }
  std::wstring GetText(int) const override { return {}; }
  void SetCurSel(int) override {}
  int GetTopIndex() const override { return 0; }
  void SetTopIndex(int) override {}
  void ScrollIntoView(int) override {}
  void Invalidate(bool) override {}
  bool enabled;

 private:
  ShownLog& log_;
};

// The switch never shows what the disk does not hold: whenever the check box
// or the list changes, the file already holds the state shown, and both end
// showing it.
TEST(ModSupport, ShowsOnlyWhatTheFileHolds) {
  struct Case {
    const char* name;
    bool set;  // SetModSupport after a click, else ReadModSupport
    std::string file;
    int checkState;  // the check box's state when the call starts
    bool on;         // what the switch ends showing
  };
  // In each case the controls start showing the opposite of the outcome, so both must change. For
  // the set cases, the check box state is what the click left.
  const Case cases[] = {
      {"read on", false, "[Gameplay]\nEnableMods=1\n", kUnchecked, true},
      {"read off", false, "[Gameplay]\nEnableMods=0\n", kChecked, false},
      {"set on", true, "[Gameplay]\nEnableMods=0\n", kChecked, true},
      {"set off", true, "[Gameplay]\nEnableMods=1\n", kUnchecked, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    game.temp.WriteFile(kPrefs, c.file);
    ShownLog log(game.PrefsPath());
    LoggedCheckBox checkBox(log, c.checkState);
    // The list starts the other way, so Enable must be called, and that call is logged.
    LoggedList list(log, !c.on);
    // Builds a context from the fake dialog's parts, with the logged list and check box in place
    // of its own.
    const DialogContext context{game.dialog.game, game.dialog.catalog, game.dialog.listFilter, list, checkBox,
                                game.dialog.window};
    if (c.set) {
      SetModSupport(context);
    } else {
      ReadModSupport(context);
    }
    for (const ShownLog::Change& change : log.changes) {
      // Every logged change must match what the file held when it happened.
      EXPECT_EQ(change.shown, change.stored) << change.control;
    }
    EXPECT_EQ(checkBox.state, c.on ? kChecked : kUnchecked);
    EXPECT_EQ(list.enabled, c.on);
  }
}

TEST(SetModSupport, WritesTheCheckBoxStateAndTheListFollows) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    int checkState;  // after the click
    int stored;
  };
  // The check box state after the click decides the stored value, whatever the file held:
  // kIndeterminate writes 1, and a missing file, key or section is added.
  const Case cases[] = {
      {"ticked, no file", std::nullopt, kChecked, 1},
      {"cleared, no file", std::nullopt, kUnchecked, 0},
      {"ticked over 2", "[Gameplay]\r\nEnableMods=2\r\n", kChecked, 1},
      {"cleared over 1", "[Gameplay]\r\nEnableMods=1\r\n", kUnchecked, 0},
      {"indeterminate counts as ticked", "[Gameplay]\r\nEnableMods=0\r\n", kIndeterminate, 1},
      {"ticked, key missing", "[Gameplay]\r\nVolume=7\r\n", kChecked, 1},
      {"cleared, section missing", "[Graphics]\r\nWidth=1920\r\n", kUnchecked, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    if (c.file) game.temp.WriteFile(kPrefs, *c.file);
    game.dialog.modSupport.state = c.checkState;
    // The list starts opposite to where it should end, so the check that it follows the write can
    // fail.
    game.dialog.modList.enabled = c.stored != 1;
    SetModSupport(game.dialog.Context());
    EXPECT_EQ(game.Stored(), c.stored);
    // The switch shows the stored value rather than the check box's own state, so an indeterminate
    // box ends shown as checked.
    game.ExpectShows(c.stored == 1);
    // None of these writes may produce a message.
    EXPECT_TRUE(game.dialog.window.messages.empty());
  }
}

TEST(SetModSupport, CreatesAMissingFileWithTheSection) {
  Game game;
  game.dialog.modList.enabled = false;
  game.Click();
  game.ExpectShows(true);
  // A new file holds just the section and the key, each line ended by CR LF.
  EXPECT_EQ(game.temp.ReadFile(kPrefs), "[Gameplay]\r\nEnableMods=1\r\n");
}

// The game's own Prefs.ini in each layout the file may have: after a click,
// only the value of EnableMods differs, byte for byte, and the system's
// reader still finds every other value.
TEST(SetModSupport, KeepsEveryOtherLineOfThePrefs) {
  // The non-ASCII UTF-8 text in Title, the comment lines, the blank lines and the spaces around
  // "=" must all come through byte for byte.
  const std::string lines[] = {
      "; Orlath preferences",
      "[Display]",
      "Width = 1920",
      "Title=Orlath \xE2\x80\x94 Vale",
      "",
      "[Gameplay]",
      "Difficulty=2",
      "EnableMods=1",
      "  ; kept for the launcher",
      "",
      "[Audio]",
      "Volume=70",
  };
  struct Layout {
    const char* name;
    const char* lineBreak;
    const char* start;
    bool finalBreak;
  };
  const Layout layouts[] = {
      {"CR LF", "\r\n", "", true},
      {"LF", "\n", "", true},
      {"no final line break", "\r\n", "", false},
      {"UTF-8 byte-order mark", "\r\n", "\xEF\xBB\xBF", true},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    std::string before = layout.start;
    // Joins the lines with the layout's break, leaving it off after the last line when finalBreak
    // is false.
    for (std::size_t i = 0; i < std::size(lines); ++i) {
      before += lines[i];
      if (i + 1 < std::size(lines) || layout.finalBreak) before += layout.lineBreak;
    }
    std::string after = before;
    // The only byte difference expected: the 12 characters "EnableMods=1" become "EnableMods=0".
    after.replace(after.find("EnableMods=1"), 12, "EnableMods=0");
    Game game;
    game.temp.WriteFile(kPrefs, before);
    // Reads first so the switch shows on; the click then turns it off.
    ReadModSupport(game.dialog.Context());
    game.ExpectShows(true);
    game.Click();
    game.ExpectShows(false);
    EXPECT_EQ(game.Stored(), 0);
    const std::wstring prefs = game.PrefsPath();
    // The system's reader must still find each other value after the rewrite.
    EXPECT_EQ(ReadProfileInteger(L"Display", L"Width", kNoKey, prefs), 1920);
    EXPECT_EQ(ReadProfileInteger(L"Gameplay", L"Difficulty", kNoKey, prefs), 2);
    EXPECT_EQ(ReadProfileInteger(L"Audio", L"Volume", kNoKey, prefs), 70);
    EXPECT_EQ(game.temp.ReadFile(kPrefs), after);
  }
}

TEST(SetModSupport, TwoClicksLeaveTheSwitchAsItWas) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
  };
  // Values other than 0 and 1, a missing key and no file all read as off, so in those cases the
  // two clicks go on, then off.
  const Case cases[] = {
      {"on", "[Gameplay]\r\nEnableMods=1\r\n"},      {"off", "[Gameplay]\r\nEnableMods=0\r\n"},
      {"held 2", "[Gameplay]\r\nEnableMods=2\r\n"},  {"held text", "[Gameplay]\r\nEnableMods=yes\r\n"},
      {"key missing", "[Gameplay]\r\nVolume=7\r\n"}, {"no file", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game;
    if (c.file) game.temp.WriteFile(kPrefs, *c.file);
    ReadModSupport(game.dialog.Context());
    // The starting state is whatever the read showed. The two clicks must bring it back both on
    // screen and in the file.
    const bool on = game.dialog.modSupport.state == kChecked;
    game.Click();
    game.ExpectShows(!on);
    game.Click();
    game.ExpectShows(on);
    EXPECT_EQ(game.Stored(), on ? 1 : 0);
  }
}

// What the file holds shows after every click: a write that failed says
// why and leaves the switch off; a GameFolder the game has not made yet is
// made, and the write goes through.
TEST(SetModSupport, ShowsWhatTheFileHoldsAndSaysWhyAWriteFailed) {
  struct Case {
    const char* name;
    const char* folder;  // below the temporary folder
    bool written;
    std::vector<std::string> inGameFolder;
  };
  // A folder at Prefs.ini's own path makes every write fail. When the game folder or My Games is
  // missing, the missing folders are made and the write succeeds.
  const Case cases[] = {
      {"folder at the file's path", "Documents/My Games/Orlath/Prefs.ini", false, {"Prefs.ini"}},
      {"GameFolder missing", "Documents/My Games", true, {"Prefs.ini"}},
      {"My Games missing", "Documents", true, {"Prefs.ini"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game(c.folder);
    // Ticks, then clears. The switch may show on only after a tick that was written.
    for (const int state : {kChecked, kUnchecked}) {
      game.dialog.modSupport.state = state;
      SetModSupport(game.dialog.Context());
      game.ExpectShows(c.written && state == kChecked);
    }
    // In the failing case, the name listed is the folder standing at the file's path.
    EXPECT_EQ(game.temp.List("Documents/My Games/Orlath"), c.inGameFolder);
    if (c.written) {
      EXPECT_TRUE(game.dialog.window.messages.empty());
      continue;
    }
    // Both clicks failed, and each gave one message.
    ASSERT_EQ(game.dialog.window.messages.size(), 2u);
    EXPECT_EQ(game.dialog.window.messages[0].caption, L"Game mod support");
    // rfind from position 0 checks that the text starts with the lead.
    EXPECT_EQ(game.dialog.window.messages[0].text.rfind(L"Tolvane cannot write the game's settings:", 0), 0u);
    EXPECT_NE(game.dialog.window.messages[0].text.find(L"Orlath\\Prefs.ini\n\n"), std::wstring::npos)
        << "the path, then the system's reason";
  }
}

// A click whose write fails midway (the disk full after part of the file, or
// the file held open when it is to be replaced): the message names the file
// and gives the system's reason, the switch shows what the file still holds,
// and the file is as it was.
TEST(SetModSupport, AWriteFailingMidwayChangesNothing) {
  // No final line break, and another key after EnableMods, so a partial write would differ from
  // these bytes.
  const std::string before = "[Display]\r\nWidth=1920\r\n\r\n[Gameplay]\r\nEnableMods=1\r\nKey299=299";
  // Fails either while the new text is written or when it is to replace Prefs.ini.
  for (const ReplaceStep step : {ReplaceStep::kWrite, ReplaceStep::kReplace}) {
    SCOPED_TRACE(static_cast<int>(step));
    Game game;
    game.temp.WriteFile(kPrefs, before);
    ReadModSupport(game.dialog.Context());
    FileSystemFaults faults;
    faults.failingReplaceStep = step;
    const ScopedFileSystemFaults inForce(faults);
    game.Click();
    // Still on: the file still holds 1, and the switch shows what the file holds.
    game.ExpectShows(true);
    EXPECT_EQ(game.temp.ReadFile(kPrefs), before);
    // The failing step leaves no temporary file beside Prefs.ini.
    EXPECT_EQ(game.temp.List("Documents/My Games/Orlath"), std::vector<std::string>{"Prefs.ini"});
    ASSERT_EQ(game.dialog.window.messages.size(), 1u);
    // The message's path is built from the dialog's Documents folder, with backslashes below it.
    const std::wstring path = *game.dialog.folders.documents + L"\\My Games\\Orlath\\Prefs.ini";
    const std::wstring head = L"Tolvane cannot write the game's settings:\n\n" + path + L"\n\n";
    const std::wstring& text = game.dialog.window.messages[0].text;
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_GT(text.size(), head.size()) << "the system's reason follows";
  }
}

TEST(ModSupport, UnresolvedDocumentsReadsOffWritesNothingAndSaysWhy) {
  // No value and an empty string both count as an unresolved Documents folder.
  const std::optional<std::wstring> unresolved[] = {std::nullopt, L""};
  for (const std::optional<std::wstring>& documents : unresolved) {
    SCOPED_TRACE(documents ? "empty" : "unresolved");
    Game game;
    game.dialog.folders.documents = documents;
    // The switch starts showing on, so the expectation of off can fail.
    game.ShowOpposite(false);
    ReadModSupport(game.dialog.Context());
    game.ExpectShows(false);
    game.Click();
    game.ExpectShows(false);
    // Nothing is written anywhere: the top level holds only Documents, and the game folder Game
    // made stays empty.
    EXPECT_EQ(game.temp.List(), std::vector<std::string>{"Documents"});
    EXPECT_TRUE(game.temp.List("Documents/My Games/Orlath").empty());
    // The read and the click together leave a single message.
    ASSERT_EQ(game.dialog.window.messages.size(), 1u);
    EXPECT_EQ(game.dialog.window.messages[0].text, L"Tolvane cannot find your Documents folder.");
  }
}

}  // namespace
}  // namespace tolvane
