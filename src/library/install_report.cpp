#include "library/install_report.h"

#include <algorithm>
#include <string_view>

#include "library/debug_lines.h"
#include "library/window_seams.h"

namespace tolvane {
namespace {

constexpr std::wstring_view kFailureText =
    L"Extraction of this mod appears to have failed.\n\nPlease check this is a valid Orlath mod file.";
constexpr std::wstring_view kNotInstalledText = L"The mod could not be installed.";
constexpr std::wstring_view kFailureCaption = L"No valid mod found";
constexpr std::wstring_view kPartlyPlacedCaption = L"Some mods were not installed";
constexpr std::wstring_view kNotesText = L"The mod was installed.";
constexpr std::wstring_view kNotesCaption = L"Mod installed";
// Ten lines keep a box on a 768-pixel screen at 150 % scale.
constexpr std::size_t kMostShown = 10;

std::wstring AndMore(std::size_t count) {
  return count > kMostShown ? L"and " + std::to_wstring(count - kMostShown) + L" more" : std::wstring();
}

// At most ten lines "NAME: words" after what `text` holds: a paragraph of
// failures, then one of notes.
void AppendLines(std::wstring& text, const InstallReport& report) {
  std::size_t shown = 0;
  for (const auto* list : {&report.failed, &report.notes}) {
    for (std::size_t i = 0; i < list->size() && shown < kMostShown; ++i, ++shown) {
      text += (i == 0 ? L"\n\n" : L"\n") + (*list)[i].label + L": " + (*list)[i].words;
    }
  }
  const std::size_t count = report.failed.size() + report.notes.size();
  if (count > kMostShown) text += L"\n" + AndMore(count);
}

// "Installed: A, B", naming at most ten.
std::wstring InstalledLine(const std::vector<std::wstring>& placed) {
  std::wstring line = L"Installed: ";
  const std::size_t shown = std::min(placed.size(), kMostShown);
  for (std::size_t i = 0; i < shown; ++i) line += (i == 0 ? L"" : L", ") + placed[i];
  if (placed.size() > kMostShown) line += L" " + AndMore(placed.size());
  return line;
}

}  // namespace

InstallMessage FailureMessage(const InstallReport& report) {
  if (report.placed.empty()) {
    const bool archivesAtFault = std::all_of(report.failed.begin(), report.failed.end(),
                                             [](const ArchiveLine& line) { return line.archiveAtFault; });
    std::wstring text(archivesAtFault ? kFailureText : kNotInstalledText);
    AppendLines(text, report);
    return {text, std::wstring(kFailureCaption), DialogWindow::kOkError};
  }
  std::wstring text = InstalledLine(report.placed);
  AppendLines(text, report);
  return {text, std::wstring(kPartlyPlacedCaption), DialogWindow::kOkInformation};
}

std::optional<InstallMessage> NotesMessage(const InstallReport& report) {
  if (report.notes.empty()) return std::nullopt;
  std::wstring text(kNotesText);
  AppendLines(text, report);
  return InstallMessage{text, std::wstring(kNotesCaption), DialogWindow::kOkInformation};
}

void WriteReportLines(const InstallReport& report) {
  for (const auto* list : {&report.failed, &report.notes}) {
    for (const ArchiveLine& line : *list) WriteDebugLine(L"Install: " + line.label + L": " + line.words);
  }
}

}  // namespace tolvane
