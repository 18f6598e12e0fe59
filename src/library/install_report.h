#pragma once

// What an install tells the player at its end, made from what it placed and
// what not. Internal to the install pipeline.

#include <optional>
#include <string>
#include <vector>

namespace tolvane {

// An archive's line in the message: "LABEL: words".
struct ArchiveLine {
  std::wstring label;  // its file name, and the pack's for an archive inside one
  std::wstring words;
  bool archiveAtFault = false;  // a failure that was its archive's (install_causes.h)
};

struct InstallReport {
  std::vector<std::wstring> placed;  // the mods placed, in the order placed
  std::vector<ArchiveLine> failed;   // the archives that placed no mod, and why
  std::vector<ArchiveLine> notes;    // what to tell of archives that placed theirs
};

struct InstallMessage {
  std::wstring text;
  std::wstring caption;
  unsigned style = 0;  // DialogWindow's kOk... values
};

// The message for an install that failed in something: the failure
// message when it placed nothing (asking to check the archive only when
// each failure was its archive's), else which mods it placed above the
// lines of those it did not. The message shows at most ten lines (failures
// first, then notes) and names at most ten mods, each list then saying how
// many more there are.
InstallMessage FailureMessage(const InstallReport& report);

// The message for an install that failed in nothing: its notes, or nullopt
// when there is nothing to tell.
std::optional<InstallMessage> NotesMessage(const InstallReport& report);

// Every line of the message, the ones it leaves out too, to the debug output.
void WriteReportLines(const InstallReport& report);

}  // namespace tolvane
