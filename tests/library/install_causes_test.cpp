/*
 * Checks HumanSize against sizes as Windows shows them: bytes, with the singular for one, then KB
 * and up in steps of 1024, with one decimal below 100.
 */
#include "library/install_causes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tolvane {
namespace {

TEST(HumanSize, ReadsAsWindowsShowsSizes) {
  // 1048575 bytes is 1023.999 KB, which rounds up and so is shown as 1.0 MB.
  const struct {
    std::uint64_t bytes;
    const wchar_t* shown;
  } cases[] = {
      {0, L"0 bytes"},         {1, L"1 byte"},          {1023, L"1023 bytes"},    {1024, L"1.0 KB"},
      {1536, L"1.5 KB"},       {102348, L"99.9 KB"},    {102359, L"100 KB"},  // 99.96 KB
      {1048575, L"1.0 MB"},                                                   // 1023.999 KB
      {1288490189, L"1.2 GB"}, {5ull << 40, L"5.0 TB"}, {UINT64_MAX, L"16.0 EB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(HumanSize(c.bytes), c.shown);
  }
}

}  // namespace
}  // namespace tolvane
