#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "support/run_selected_tests.h"
#include "ui/win32/dpi_awareness.h"

// The window tests run as the program does: DPI aware, common controls 6.
int main(int argc, char** argv) {
  tolvane::MakeProcessDpiAware();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  ::testing::InitGoogleTest(&argc, argv);
  return tolvane::testing::RunSelectedTests();
}
