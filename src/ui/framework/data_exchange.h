#pragma once

#include <windows.h>

#include "ui/framework/wnd.h"

namespace tolvane {

// Which way data flows between a dialog's controls and its members.
struct CDataExchange {
  HWND m_hDialog;
  bool m_bSaveAndValidate;
};

// Binds `control` to the dialog's control `id` when the dialog initialises.
inline void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
  if (control.GetSafeHwnd() == nullptr) control.Attach(GetDlgItem(exchange->m_hDialog, id));
}

}  // namespace tolvane
