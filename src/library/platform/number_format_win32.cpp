#include "library/platform/number_format.h"

#include <windows.h>

#include "library/platform/number_grouping.h"

namespace tolvane {
namespace {

// A locale's separators hold at most 4 characters, its grouping at most 10.
std::wstring LocaleText(LCTYPE type) {
  wchar_t text[16] = {};
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, ARRAYSIZE(text)) <= 0) return {};
  return text;
}

UINT LocaleNumber(LCTYPE type) {
  DWORD number = 0;
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&number),
                  sizeof(number) / sizeof(wchar_t));
  return number;
}

}  // namespace

// The locale's own number format would add its decimals ("3,402.00"): the
// format is the locale's, with its grouping and separators, but NumDigits 0.
// The user's overrides of the locale count, as everywhere in the system.
std::wstring FormatCount(std::uint64_t count) {
  const std::wstring digits = std::to_wstring(count);
  std::wstring decimal = LocaleText(LOCALE_SDECIMAL);
  std::wstring thousand = LocaleText(LOCALE_STHOUSAND);
  NUMBERFMTW format{};
  format.NumDigits = 0;
  format.LeadingZero = LocaleNumber(LOCALE_ILZERO);
  format.Grouping = NumberFormatGrouping(LocaleText(LOCALE_SGROUPING));
  format.lpDecimalSep = decimal.data();
  format.lpThousandSep = thousand.data();
  format.NegativeOrder = LocaleNumber(LOCALE_INEGNUMBER);
  const int size = GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, digits.c_str(), &format, nullptr, 0);
  if (size <= 1) return digits;
  std::wstring text(static_cast<std::size_t>(size), L'\0');
  if (GetNumberFormatEx(LOCALE_NAME_USER_DEFAULT, 0, digits.c_str(), &format, text.data(), size) != size) {
    return digits;
  }
  text.resize(static_cast<std::size_t>(size) - 1);  // the terminator
  return text;
}

}  // namespace tolvane
