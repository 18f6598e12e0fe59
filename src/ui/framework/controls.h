/*
 * Wraps list-box and button messages as const members: each sends one message to the attached
 * window and casts the reply.
 */
#pragma once

// The two kinds of control the dialog binds: thin views of the real windows.

#include <windows.h>

#include <string>

#include "ui/framework/wnd.h"

namespace tolvane {

class CListBox : public CWnd {
 public:
  // Gives the new row's index, or a negative error code when the row could not be added.
  int AddString(const std::wstring& text) const {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  void ResetContent() const { SendMessage(LB_RESETCONTENT); }
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  // Gives LB_ERR for an index that names no row.
  LRESULT GetItemData(int row) const { return SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(row)); }
  void SetItemData(int row, LPARAM data) const { SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), data); }
  void SetCurSel(int row) const { SendMessage(LB_SETCURSEL, static_cast<WPARAM>(row)); }
  // Gives LB_ERR, -1, when no row is selected; SetCurSel(-1) clears the selection.
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  void SetTopIndex(int row) const { SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(row)); }
  // The row matters only for a variable-height owner-draw list.
  int GetItemHeight(int row) const { return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(row))); }
  // The row's text; empty when the index names no row.
  std::wstring GetText(int row) const;
};

class CButton : public CWnd {
 public:
  int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
  void SetCheck(int state) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(state)); }
};

}  // namespace tolvane
