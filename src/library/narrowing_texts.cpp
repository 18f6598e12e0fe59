/*
 * Builds the mod list's label, its accessible name and the text shown when narrowing leaves no
 * row. The label and the name both go through WithCount and differ only in base text and
 * separator, so a count appears only while the list is narrowed.
 */
#include "library/narrowing_texts.h"

#include <string_view>

#include "library/platform/number_format.h"

namespace tolvane {
namespace {

// The ampersand marks the access key, so the accessible name carries the text without it.
constexpr std::wstring_view kLabel = L"Installed &mods";
constexpr std::wstring_view kAccessibleName = L"Installed mods";

// "12 of 3,402 shown", after the text and `separator` it extends.
std::wstring WithCount(std::wstring_view text, std::wstring_view separator, const ShownCount& count) {
  std::wstring counted(text);
  if (!count.narrowed) return counted;
  return counted.append(separator)
      .append(FormatCount(static_cast<std::uint64_t>(count.shown)))
      .append(L" of ")
      .append(FormatCount(static_cast<std::uint64_t>(count.total)))
      .append(L" shown");
}

}  // namespace

std::wstring ModListLabel(const ShownCount& count) { return WithCount(kLabel, L": ", count); }

std::wstring ModListAccessibleName(const ShownCount& count) {
  return WithCount(kAccessibleName, L", ", count);
}

std::wstring NoMatchText(const ModFilter& filter) {
  // Filter words come before the Show choice, so words together with kActive still quote the text.
  if (!FilterWords(filter.text).empty()) {
    return L"No mod matches \"" + std::wstring(TrimmedFilterText(filter.text)) + L"\".";
  }
  switch (filter.show) {
    case ModShow::kActive:
      return L"No active mods.";
    case ModShow::kInactive:
      return L"No inactive mods.";
    case ModShow::kAll:
      break;
  }
  // kAll with no words narrows nothing, so the text is empty.
  return {};
}

}  // namespace tolvane
