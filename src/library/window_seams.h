#pragma once

// What the mod library reaches of the main dialog. The dialog implements
// these on its real controls; tests implement them in memory. Every call
// arrives on the user-interface thread, one at a time: long work on a
// thread of its own reaches the dialog only through a MessageBoxOwner,
// which brings its questions there.

#include <cstdint>
#include <optional>
#include <string>

#include "library/game_folder_in_use.h"

namespace tolvane {

class ModCatalog;
struct ModListFilter;

// The owner-drawn list box that shows the catalog (control 1001): row i is
// the catalog's row i, its text the mod's folder name, its item data the
// mod's state.
class ModListControl {
 public:
  virtual ~ModListControl() = default;
  virtual void SetRedraw(bool redraw) = 0;  // WM_SETREDRAW
  virtual void ResetContent() = 0;          // every row removed
  // A rebuild adds its `rows` rows between these two calls, made once each
  // with painting suspended; in between the control may keep what measuring
  // the rows needs (a device context and its font), and it may make room for
  // them all at once.
  virtual void BeginFill(int rows) = 0;
  virtual void EndFill() = 0;
  // Appends a row with item data 0 (the list keeps the order rows come in);
  // returns its index. The row is measured as it is added, from the
  // catalog's row of that index.
  virtual int AddString(const std::wstring& text) = 0;
  virtual void SetItemData(int row, std::intptr_t data) = 0;
  virtual std::intptr_t GetItemData(int row) const = 0;
  virtual int GetCount() const = 0;
  virtual std::wstring GetText(int row) const = 0;
  // Selects that row only, without notifying the owner; an index without a
  // row selects nothing.
  virtual void SetCurSel(int row) = 0;
  // The row at the top of the list's view, and scrolling so that `row` is
  // there (as far as the list scrolls: its last rows never leave room below).
  virtual int GetTopIndex() const = 0;
  virtual void SetTopIndex(int row) = 0;
  // Scrolls the least that shows the whole row (its top part when it is
  // taller than the list); a row wholly in view stays where it is.
  virtual void ScrollIntoView(int row) = 0;
  virtual void Invalidate(bool eraseBackground) = 0;  // whole list repainted
  // The list alone, on while the game's mod support is on: a list that is
  // off takes neither clicks nor keys. The other controls are not touched.
  virtual void Enable(bool enable) = 0;
};

// The automatic check box "Enable game mod support" (control 1009).
class CheckBoxControl {
 public:
  static constexpr int kUnchecked = 0;  // BST_UNCHECKED
  static constexpr int kChecked = 1;    // BST_CHECKED
  virtual ~CheckBoxControl() = default;
  virtual int GetCheck() const = 0;
  virtual void SetCheck(int state) = 0;
};

// The file-open dialog's set-up for picking an archive.
struct ArchiveDialogRequest {
  static constexpr unsigned kFileMustExist = 0x1000;  // OFN_FILEMUSTEXIST
  static constexpr unsigned kHideReadOnly = 0x0004;   // OFN_HIDEREADONLY
  static constexpr unsigned kExplorer = 0x80000;      // OFN_EXPLORER

  std::wstring initialFileName;  // a folder and "\": opens there with an empty name
  std::wstring title;
  std::wstring defaultExtension;
  std::wstring filter;  // "Name|pattern||"
  unsigned flags = 0;   // OFN_* flags in force
};

// The owner of every message box the library shows: the main dialog. Long
// work on a thread of its own asks its questions here too: such a call
// blocks until the player has answered on the dialog's thread, and is the
// only call that work makes to that thread.
class MessageBoxOwner {
 public:
  static constexpr unsigned kYesNoQuestion = 0x24;  // MB_YESNO | MB_ICONQUESTION
  static constexpr unsigned kOkError = 0x10;        // MB_OK | MB_ICONERROR
  static constexpr unsigned kOkInformation = 0x40;  // MB_OK | MB_ICONINFORMATION
  static constexpr unsigned kDefaultNo = 0x100;     // MB_DEFBUTTON2, with kYesNoQuestion
  static constexpr int kAnswerYes = 6;              // IDYES

  virtual ~MessageBoxOwner() = default;
  // A modal message box; returns the button pressed (IDOK, IDYES, IDNO...).
  virtual int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) = 0;
};

// The main dialog's own window, on the dialog's thread: its message boxes,
// shell requests and file dialog.
class DialogWindow : public MessageBoxOwner {
 public:
  // ShellExecuteW "open" of a file, folder or web address, shown normally;
  // nothing waits for the program that opens it. nullopt when the shell
  // took the request; otherwise the system's words for why it could not
  // (empty when the system has none).
  virtual std::optional<std::wstring> ShellOpen(const std::wstring& target) = 0;
  // A modal file-open dialog; the full path picked, or nullopt when it was
  // not closed with OK.
  virtual std::optional<std::wstring> ChooseArchive(const ArchiveDialogRequest& request) = 0;
  // The system's folder picker with `title`, opened at `startIn` (empty:
  // where the system likes): the folder picked, or nullopt when it was not
  // closed with OK.
  virtual std::optional<std::wstring> ChooseFolder(const std::wstring& title, const std::wstring& startIn) = 0;
};

// Everything of the dialog that library operations work on. The dialog's
// own state (the current row, the remembered activation answer) is passed
// by reference to the operations that use it.
struct DialogContext {
  const GameFolderInUse& game;
  ModCatalog& catalog;
  ModListFilter& listFilter;  // what narrows the list, kept through every rebuild
  ModListControl& modList;
  CheckBoxControl& modSupport;
  DialogWindow& window;
};

}  // namespace tolvane
