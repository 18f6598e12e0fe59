#include "library/file_name_rules.h"

#include <algorithm>
#include <array>

#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr std::wstring_view kPathCharacters = L"\\/:";

bool IsControlCharacter(wchar_t c) { return c < L' '; }

bool HoldsControlCharacter(std::wstring_view name) {
  return std::any_of(name.begin(), name.end(), IsControlCharacter);
}

bool HoldsAnyOf(std::wstring_view name, std::wstring_view characters) {
  return name.find_first_of(characters) != std::wstring_view::npos;
}

bool EndsInDotOrSpace(std::wstring_view name) { return name.back() == L'.' || name.back() == L' '; }

// COM and LPT are followed by one digit, or by a superscript one, two or
// three: Windows reads those as digits too.
bool IsPortNumber(wchar_t c) {
  return (c >= L'0' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3';
}

}  // namespace

FileNameFault FileNameFaultOf(std::wstring_view name) {
  if (name.empty()) return FileNameFault::kEmpty;
  if (HoldsControlCharacter(name)) return FileNameFault::kControlCharacter;
  if (HoldsAnyOf(name, kCharactersNotInFileNames)) return FileNameFault::kForbiddenCharacter;
  if (IsReservedDeviceName(name)) return FileNameFault::kReservedDevice;
  if (EndsInDotOrSpace(name)) return FileNameFault::kTrailingDotOrSpace;
  return FileNameFault::kNone;
}

// The device is named by what comes before the first dot: "CON.txt" and
// "con.tar.gz" open the console.
bool IsReservedDeviceName(std::wstring_view name) {
  const std::wstring stem = FoldCase(name.substr(0, name.find(L'.')));
  static constexpr std::array<std::wstring_view, 4> kDevices = {L"con", L"prn", L"aux", L"nul"};
  if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
  const std::wstring_view port = std::wstring_view(stem).substr(0, 3);
  return stem.size() == 4 && (port == L"com" || port == L"lpt") && IsPortNumber(stem[3]);
}

bool IsPlainFolderName(std::wstring_view name) {
  return !name.empty() && !HoldsControlCharacter(name) && !HoldsAnyOf(name, kPathCharacters) &&
         !IsReservedDeviceName(name) && !EndsInDotOrSpace(name);
}

}  // namespace tolvane
