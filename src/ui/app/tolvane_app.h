#pragma once

#include "ui/framework/win_app.h"

namespace tolvane {

// The application: makes the process DPI aware, initialises the common
// controls and runs the main dialog; when it closes, the program ends.
class CTolvaneApp : public CWinApp {
 public:
  CTolvaneApp();
  BOOL InitInstance() override;
};

}  // namespace tolvane
