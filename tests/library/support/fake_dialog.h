#pragma once

// In-memory stand-ins for the main dialog's controls and window, recording
// what the library asks of them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/mod_catalog.h"
#include "library/mod_narrowing.h"
#include "library/game_folder_in_use.h"
#include "library/platform/known_folders.h"
#include "library/window_seams.h"
#include "support/fake_work_monitor.h"

namespace tolvane::testing {

// Known folders pointed at test folders, or unresolved (nullopt).
class FixedKnownFolders final : public KnownFolders {
 public:
  std::optional<std::wstring> documents;
  std::optional<std::wstring> downloads;
  std::optional<std::wstring> localAppData;
  std::optional<std::wstring> Documents() const override { return documents; }
  std::optional<std::wstring> Downloads() const override { return downloads; }
  std::optional<std::wstring> LocalAppData() const override { return localAppData; }
};

class FakeModList final : public ModListControl {
 public:
  struct Row {
    std::wstring text;
    std::intptr_t data = 0;
  };
  std::vector<Row> rows;
  int selected = -1;
  // The view: rows of one height, `visibleRows` of them wholly shown from
  // `topIndex` on.
  int topIndex = 0;
  int visibleRows = 5;
  // Where the selection was set or the view scrolled while painting was
  // suspended (a real list does not scroll then).
  int movesWhileSuspended = 0;
  bool redraw = true;
  int fills = 0;         // BeginFill calls
  bool filling = false;  // between BeginFill and EndFill
  bool enabled = true;
  int invalidations = 0;
  int erasingInvalidations = 0;

  void SetRedraw(bool value) override { redraw = value; }
  void ResetContent() override {
    rows.clear();
    selected = -1;
    topIndex = 0;
  }
  void BeginFill(int rows) override;
  void EndFill() override { filling = false; }
  int AddString(const std::wstring& text) override;
  void SetItemData(int row, std::intptr_t data) override;
  std::intptr_t GetItemData(int row) const override;
  int GetCount() const override { return static_cast<int>(rows.size()); }
  std::wstring GetText(int row) const override;
  void SetCurSel(int row) override;
  int GetTopIndex() const override { return topIndex; }
  void SetTopIndex(int row) override;
  void ScrollIntoView(int row) override;
  void Invalidate(bool eraseBackground) override;
  void Enable(bool value) override { enabled = value; }

  // "name" for an inactive row, "name*" for an active one, in row order.
  std::vector<std::wstring> Describe() const;
};

class FakeCheckBox final : public CheckBoxControl {
 public:
  int state = kUnchecked;
  int GetCheck() const override { return state; }
  void SetCheck(int value) override { state = value; }
};

class FakeDialogWindow final : public DialogWindow {
 public:
  struct Message {
    std::wstring text;
    std::wstring caption;
    unsigned style;
    std::vector<std::wstring> rows;  // what the list showed meanwhile, as FakeModList::Describe
  };
  // The list whose rows each message records; nullptr: none.
  const FakeModList* list = nullptr;
  // Answers given to message boxes in turn; once used up, `defaultAnswer`.
  std::vector<int> answers;
  int defaultAnswer = kAnswerYes;
  std::vector<Message> messages;
  std::vector<std::wstring> shellOpens;
  // Why every shell request fails; nullopt: the shell takes them all.
  std::optional<std::wstring> shellFailure;
  std::optional<std::wstring> archiveChoice;
  std::vector<ArchiveDialogRequest> archiveRequests;
  // What the folder picker returns, and where each was opened.
  std::optional<std::wstring> folderChoice;
  std::vector<std::wstring> folderPickerStarts;

  int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) override;
  std::optional<std::wstring> ShellOpen(const std::wstring& target) override {
    shellOpens.push_back(target);
    return shellFailure;
  }
  std::optional<std::wstring> ChooseArchive(const ArchiveDialogRequest& request) override;
  std::optional<std::wstring> ChooseFolder(const std::wstring&, const std::wstring& startIn) override {
    folderPickerStarts.push_back(startIn);
    return folderChoice;
  }
};

// The parts of a fake dialog, which a test may replace whole.
struct FakeDialogParts {
  FixedKnownFolders folders;
  ModCatalog catalog;
  ModListFilter listFilter;
  FakeModList modList;
  FakeCheckBox modSupport;
  FakeDialogWindow window;
  int curSel = -1;
  int activateChoice = -1;
  FakeWorkMonitor monitor;
};

// A fake dialog wired together, with its game folder the default one of
// its own known folders, whatever is assigned to it.
struct FakeDialog : FakeDialogParts {
  FakeDialog() = default;
  FakeDialog(const FakeDialog&) = delete;
  FakeDialog& operator=(FakeDialog&& other) noexcept {
    FakeDialogParts::operator=(std::move(other));
    return *this;
  }

  GameFolderInUse game = GameFolderInUse::Default(folders);

  DialogContext Context() {
    window.list = &modList;
    return {game, catalog, listFilter, modList, modSupport, window};
  }
};

}  // namespace tolvane::testing
