/*
 * Checks that a pipe-separated filter becomes the NUL-separated form ended by two NULs, and that
 * CFileDialog fills its OPENFILENAME with the default buffer, the flags given plus OFN_EXPLORER,
 * and that converted filter.
 */
#include "ui/framework/file_dialog.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(FileDialogTest, FilterBecomesNulSeparatedWithTwoNulsAtTheEnd) {
  const struct {
    std::wstring_view filter;
    std::wstring expected;
  } cases[] = {
      {L"All zips|*.zip||", std::wstring(L"All zips\0*.zip\0\0", 16)},
      {L"A|*.a|B|*.b||", std::wstring(L"A\0*.a\0B\0*.b\0\0", 13)},
      {L"A|*.a|", std::wstring(L"A\0*.a\0\0", 7)},
  };
  // The third case ends in a single pipe, yet the result still gets the closing second NUL.
  for (const auto& c : cases) EXPECT_EQ(FilterToNulSeparated(c.filter), c.expected);
}

TEST(FileDialogTest, BufferLengthCountsCharacters) {
  CFileDialog dialog(true, L"*.zip*", L"All zips|*.zip||", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, nullptr);
  EXPECT_EQ(dialog.m_ofn.nMaxFile, CFileDialog::kDefaultFileBuffer);
  EXPECT_EQ(dialog.m_ofn.Flags, static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER));
  // The explicit length of 16 keeps the embedded NULs that a plain wide-string constructor would
  // stop at.
  EXPECT_EQ(std::wstring(dialog.m_ofn.lpstrFilter, 16), std::wstring(L"All zips\0*.zip\0\0", 16));
}

}  // namespace
}  // namespace tolvane
