#pragma once

// The mod list as assistive technology reads it: a list named by the label
// before it, one check button per row, named and described as the row
// shows them and checked while the mod is active. Everything is read live
// from the list, so a client that holds the object across a rebuild gets
// the new rows.

#include <windows.h>

#include <string>

#include "ui/win32/accessible_object.h"
#include "ui/framework/controls.h"
#include "ui/mod_list/row_renderer.h"

namespace tolvane {

// What a client may do to the list, by the same paths as the mouse.
class AccessibleListActions {
 public:
  // Switches the row's mod, as a click on its check box does.
  virtual void SwitchMod(int row) = 0;
  // Makes the row current and the list's selection, as a click on it does;
  // with `takeFocus` the list gets the keyboard focus too.
  virtual void SelectRow(int row, bool takeFocus) = 0;
  virtual void FocusList() = 0;

 protected:
  ~AccessibleListActions() = default;
};

class ModListAccessible final : public AccessibleModel {
 public:
  // `currentRow`: the dialog's current row (-1: none).
  ModListAccessible(const CListBox& list, const RowRenderer& renderer, const int& currentRow,
                    AccessibleListActions& actions)
      : list_(list), renderer_(renderer), currentRow_(currentRow), actions_(actions) {}

  HWND Window() const override { return list_.GetSafeHwnd(); }
  // The list's own name; empty: its label's, as the system names a control.
  void SetName(std::wstring name) { name_ = std::move(name); }
  long ChildCount() const override;
  std::wstring Name(long child) const override;
  std::wstring Description(long child) const override;
  long Role(long child) const override;
  long State(long child) const override;
  std::wstring DefaultAction(long child) const override;
  std::wstring KeyboardShortcut(long child) const override;
  RECT Location(long child) const override;
  std::optional<long> HitTest(POINT screen) const override;
  std::optional<long> Focus() const override;
  std::optional<long> Selection() const override;
  std::optional<long> Navigate(long direction, long start) const override;
  HRESULT DoDefaultAction(long child) override;
  HRESULT Select(long flags, long child) override;

 private:
  bool HasFocus() const { return GetFocus() == Window(); }
  bool TakesInput() const;
  bool IsActive(int row) const;
  std::optional<long> CurrentChild() const;

  const CListBox& list_;
  const RowRenderer& renderer_;
  const int& currentRow_;
  AccessibleListActions& actions_;
  std::wstring name_;
};

// The child id of a row, and the row of a child id.
constexpr long ChildOfRow(int row) { return row + 1; }
constexpr int RowOfChild(long child) { return static_cast<int>(child) - 1; }

// Tells clients that something changed about one row of the list.
void NotifyRowEvent(HWND list, DWORD event, int row);

}  // namespace tolvane
