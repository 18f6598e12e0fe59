#include <gtest/gtest.h>

#include <clocale>

#include "run_selected_tests.h"

// The native build decodes readmes in the locale's character set: pin it, so
// that results never depend on the machine's settings.
int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  ::testing::InitGoogleTest(&argc, argv);
  return tolvane::testing::RunSelectedTests();
}
