#pragma once

// A modal dialog made from a template in the program's resources. Every
// message reaches WindowProc first, then the derived class's message map
// (OnWndMsg), then this class's own: OK and Cancel end the dialog, F1 does
// nothing (there is no help).

#include <windows.h>

#include "ui/framework/data_exchange.h"
#include "ui/framework/message_map.h"
#include "ui/framework/wnd.h"

namespace tolvane {

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nTemplateId(templateId), m_pParent(parent) {}

  // Runs the dialog until it ends; its result, or -1 when it could not be
  // created.
  INT_PTR DoModal();
  void EndDialog(int result) const { ::EndDialog(m_hWnd, result); }

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

 protected:
  virtual void DoDataExchange(CDataExchange* exchange);
  virtual MessageResult WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The message map; a derived class searches its own, then calls this one.
  virtual MessageResult OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam);

  // Searches `map` for the message; falls back to this class's map.
  template <class T, std::size_t N>
  MessageResult RouteMessage(T& self, const MessageMapEntry<T> (&map)[N], UINT message, WPARAM wParam,
                             LPARAM lParam) {
    if (const MessageMapEntry<T>* entry = FindMessageEntry(map, message, wParam)) {
      return entry->dispatch(self, wParam, lParam);
    }
    return CDialog::OnWndMsg(message, wParam, lParam);
  }

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK OwnerDrawFirstProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Initialize(WPARAM wParam, LPARAM lParam);
  void UpdateData(bool saveAndValidate);

  UINT m_nTemplateId;
  CWnd* m_pParent;
  WNDPROC m_dialogManagerProc = nullptr;  // the window's procedure before OwnerDrawFirstProc
};

}  // namespace tolvane
