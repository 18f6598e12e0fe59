#pragma once

// The small dialog (template 103) that asks what to call a mod set: the
// label "Set &name", an edit box, OK and Cancel. Whether the name is one a
// set can have is the caller's to check (WhyNotASetName), so that its
// refusal shows in the program's own message box.

#include <optional>
#include <string>

#include "ui/framework/dialog.h"

namespace tolvane {

class SetNameDialog : public CDialog {
 public:
  // `caption` names what the set is for ("Save mod set"); the edit box
  // opens with `name`, all of it selected.
  SetNameDialog(std::wstring caption, std::wstring name, CWnd* parent);

  // The name as typed, or nullopt when the dialog was not closed with OK.
  std::optional<std::wstring> Ask();

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::wstring m_caption;
  std::wstring m_name;
};

}  // namespace tolvane
