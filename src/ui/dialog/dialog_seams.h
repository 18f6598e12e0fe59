#pragma once

// The library's window seams on the dialog's real controls. Adapters hold
// the controls rather than controls deriving from the seams: the seams'
// member names would clash with the framework's.

#include <cstdint>
#include <optional>
#include <string>

#include "library/window_seams.h"
#include "ui/framework/controls.h"
#include "ui/framework/wnd.h"
#include "ui/mod_list/mod_list_view.h"
#include "ui/work/control_lock.h"

namespace tolvane {

// Rows are added through the list's view, which measures them.
class ListBoxModList final : public ModListControl {
 public:
  ListBoxModList(CListBox& list, ModListView& view) : list_(list), view_(view) {}
  void SetRedraw(bool redraw) override;
  void ResetContent() override { list_.ResetContent(); }
  void BeginFill(int rows) override { view_.BeginFill(rows); }
  void EndFill() override { view_.EndFill(); }
  int AddString(const std::wstring& text) override { return view_.AddRow(text); }
  void SetItemData(int row, std::intptr_t data) override { view_.SetRowData(row, data); }
  std::intptr_t GetItemData(int row) const override { return list_.GetItemData(row); }
  int GetCount() const override { return list_.GetCount(); }
  std::wstring GetText(int row) const override { return list_.GetText(row); }
  void SetCurSel(int row) override { list_.SetCurSel(row); }
  int GetTopIndex() const override { return list_.GetTopIndex(); }
  void SetTopIndex(int row) override { list_.SetTopIndex(row); }
  void ScrollIntoView(int row) override { view_.ScrollIntoView(row); }
  void Invalidate(bool eraseBackground) override { list_.Invalidate(eraseBackground); }
  void Enable(bool enable) override { list_.EnableWindow(enable); }

 private:
  CListBox& list_;
  ModListView& view_;
};

class ButtonCheckBox final : public CheckBoxControl {
 public:
  explicit ButtonCheckBox(CButton& button) : button_(button) {}
  int GetCheck() const override { return button_.GetCheck(); }
  void SetCheck(int state) override { button_.SetCheck(state); }

 private:
  CButton& button_;
};

// Message boxes, shell openings, the file dialog and the folder picker,
// owned by the dialog.
class MainDialogWindow final : public DialogWindow {
 public:
  // While long work runs and the dialog still answers: the arrow with the hourglass.
  static const wchar_t* BusyCursor() { return IDC_APPSTARTING; }
  // The cursor over the dialog: busy while long work keeps `controls`
  // locked, from its start to the end of its message.
  static void ShowCursorFor(const ControlLock& controls);

  MainDialogWindow(CWnd& dialog, const ControlLock& controls) : dialog_(dialog), controls_(controls) {}
  int ShowMessage(const std::wstring& text, const std::wstring& caption, unsigned style) override;
  std::optional<std::wstring> ShellOpen(const std::wstring& target) override;
  std::optional<std::wstring> ChooseArchive(const ArchiveDialogRequest& request) override;
  std::optional<std::wstring> ChooseFolder(const std::wstring& title, const std::wstring& startIn) override;

 private:
  CWnd& dialog_;
  const ControlLock& controls_;
};

}  // namespace tolvane
