#pragma once

// In-memory stand-ins for the main dialog's controls and window, recording
// what the library asks of them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "library/install_monitor.h"
#include "library/mod_catalog.h"
#include "library/platform/known_folders.h"
#include "library/window_seams.h"

namespace tolvane::testing {

// Known folders pointed at test folders, or unresolved (nullopt).
class FixedKnownFolders final : public KnownFolders {
 public:
  std::optional<std::wstring> documents;
  std::optional<std::wstring> downloads;
  std::optional<std::wstring> Documents() const override { return documents; }
  std::optional<std::wstring> Downloads() const override { return downloads; }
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
  void BeginFill() override;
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
    bool windowEnabled;  // whether the dialog was enabled while it showed
    bool windowBusy;     // whether the dialog was busy while it showed
  };
  // Answers given to message boxes in turn; once used up, `defaultAnswer`.
  std::vector<int> answers;
  int defaultAnswer = kAnswerYes;
  std::vector<Message> messages;
  std::vector<std::wstring> shellOpens;
  // Why every shell request fails; nullopt: the shell takes them all.
  std::optional<std::wstring> shellFailure;
  std::vector<bool> enableCalls;
  bool enabled = true;
  std::vector<bool> busyCalls;
  std::vector<bool> busyAtEnableCalls;  // whether the dialog was busy at each Enable call
  bool busy = false;
  std::optional<std::wstring> archiveChoice;
  std::vector<ArchiveDialogRequest> archiveRequests;
  // Runs when the window is disabled, for tests that change the disk mid-way.
  std::function<void()> onDisable;

  int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) override;
  std::optional<std::wstring> ShellOpen(const std::wstring& target) override {
    shellOpens.push_back(target);
    return shellFailure;
  }
  void Enable(bool value) override;
  void SetBusy(bool value) override {
    busyCalls.push_back(value);
    busy = value;
  }
  std::optional<std::wstring> ChooseArchive(const ArchiveDialogRequest& request) override;
};

// Follows an install as the dialog does, and stops it where a test says.
class FakeInstallMonitor final : public InstallMonitor {
 public:
  // The poll of StopRequested (counted from 1) from which a stop is asked
  // for; nullopt: never.
  std::optional<int> stopFromPoll;
  mutable int polls = 0;
  std::vector<std::wstring> archivesBegun;  // "LABEL n/m"
  std::vector<std::pair<std::uint64_t, std::uint64_t>> bytesWritten;
  // Runs when the install's work has ended, before its message.
  std::function<void()> onWorkEnded;
  int workEndings = 0;

  bool StopRequested() const override { return stopFromPoll && ++polls >= *stopFromPoll; }
  void ArchiveBegun(const std::wstring& label, std::size_t number, std::size_t count) override {
    archivesBegun.push_back(label + L" " + std::to_wstring(number) + L"/" + std::to_wstring(count));
  }
  void BytesWritten(std::uint64_t written, std::uint64_t total) override { bytesWritten.emplace_back(written, total); }
  void WorkEnded() override {
    ++workEndings;
    if (onWorkEnded) onWorkEnded();
  }
};

// A fake dialog wired together, with Documents at `documents`.
struct FakeDialog {
  FixedKnownFolders folders;
  ModCatalog catalog;
  FakeModList modList;
  FakeCheckBox modSupport;
  FakeDialogWindow window;
  int curSel = -1;
  int activateChoice = -1;
  FakeInstallMonitor monitor;

  DialogContext Context() { return {folders, catalog, modList, modSupport, window}; }
};

}  // namespace tolvane::testing
