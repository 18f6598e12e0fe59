/*
 * Turns an install's WorkOutcome into its closing message and its log lines. FailureMessage shows
 * the failure text when nothing was placed, and otherwise a list of the placed mods. NotesMessage
 * speaks only when there are notes. Both add failure lines, then notes, through AppendWorkLines,
 * and WriteReportLines logs each of them in full.
 */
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

}  // namespace

WorkMessage FailureMessage(const WorkOutcome& report) {
  if (report.done.empty()) {
    // all_of is true on an empty list, so when no failures are listed either, the text still asks
    // the player to check the archive.
    const bool archivesAtFault = std::all_of(report.failed.begin(), report.failed.end(),
                                             [](const WorkLine& line) { return line.itemAtFault; });
    std::wstring text(archivesAtFault ? kFailureText : kNotInstalledText);
    AppendWorkLines(text, {&report.failed, &report.notes});
    return {text, std::wstring(kFailureCaption), MessageBoxOwner::kOkError};
  }
  std::wstring text = NamedList(L"Installed:", report.done);
  AppendWorkLines(text, {&report.failed, &report.notes});
  // Some mods were placed, so the box is informational, not an error, under its own caption.
  return {text, std::wstring(kPartlyPlacedCaption), MessageBoxOwner::kOkInformation};
}

std::optional<WorkMessage> NotesMessage(const WorkOutcome& report) {
  if (report.notes.empty()) return std::nullopt;
  std::wstring text(kNotesText);
  AppendWorkLines(text, {&report.failed, &report.notes});
  return WorkMessage{text, std::wstring(kNotesCaption), MessageBoxOwner::kOkInformation};
}

void WriteReportLines(const WorkOutcome& report) {
  for (const auto* list : {&report.failed, &report.notes}) {
    // Each line is logged as "Install: LABEL: words", failures before notes.
    for (const WorkLine& line : *list) WriteDebugLine(L"Install: " + line.label + L": " + line.words);
  }
}

}  // namespace tolvane
