/*
 * Tests FileNameFaultOf, which gives the fault that keeps Windows from holding a name, and
 * IsPlainFolderName, which says whether a mod set may name it. The cases show that a plain folder
 * name is not just a name without a fault: "?", "*", quotes, "<", ">" and "|" are faults, yet
 * still plain. Slashes, a colon, control characters, an empty name, device names and a trailing
 * dot or space are neither.
 */
#include "library/file_name_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvane {
namespace {

TEST(FileNameRules, FaultsOfNamesWindowsCannotHold) {
  struct Case {
    std::wstring name;
    FileNameFault fault;
    bool plainFolderName;  // what a mod set may name
  };
  // Device names match in any case and with any extension, as "Aux.txt" and "prn.tar.gz" show;
  // COM0 and "lpt" with a superscript two count, but CONSOLE and COM10 do not. "." and ".." fault
  // as a trailing dot.
  const Case cases[] = {
      {L"Ships", FileNameFault::kNone, true},
      {L"Harbor Lights", FileNameFault::kNone, true},
      {L"Caf\u00E9 M\u00FCnster", FileNameFault::kNone, true},
      {L"#mod", FileNameFault::kNone, true},
      {L" Ships", FileNameFault::kNone, true},
      {L".hidden", FileNameFault::kNone, true},
      {L"CONSOLE", FileNameFault::kNone, true},
      {L"COM10", FileNameFault::kNone, true},
      {L"", FileNameFault::kEmpty, false},
      {L"a\tb", FileNameFault::kControlCharacter, false},
      {L"a\x1F", FileNameFault::kControlCharacter, false},
      {L"a\\b", FileNameFault::kForbiddenCharacter, false},
      {L"a/b", FileNameFault::kForbiddenCharacter, false},
      {L"C:b", FileNameFault::kForbiddenCharacter, false},
      {L"what?", FileNameFault::kForbiddenCharacter, true},
      {L"a*b", FileNameFault::kForbiddenCharacter, true},
      {L"\"quoted\"", FileNameFault::kForbiddenCharacter, true},
      {L"<a>|b", FileNameFault::kForbiddenCharacter, true},
      {L"CON", FileNameFault::kReservedDevice, false},
      {L"nul", FileNameFault::kReservedDevice, false},
      {L"Aux.txt", FileNameFault::kReservedDevice, false},
      {L"prn.tar.gz", FileNameFault::kReservedDevice, false},
      {L"com1", FileNameFault::kReservedDevice, false},
      {L"LPT9", FileNameFault::kReservedDevice, false},
      {L"COM0", FileNameFault::kReservedDevice, false},
      {L"lpt\u00B2", FileNameFault::kReservedDevice, false},
      {L"Ships.", FileNameFault::kTrailingDotOrSpace, false},
      {L"Ships ", FileNameFault::kTrailingDotOrSpace, false},
      {L".", FileNameFault::kTrailingDotOrSpace, false},
      {L"..", FileNameFault::kTrailingDotOrSpace, false},
  };
  for (const Case& c : cases) {
    // PrintToString shows control characters escaped, so the tab and 0x1F cases read in the trace.
    SCOPED_TRACE(::testing::PrintToString(c.name));
    EXPECT_EQ(FileNameFaultOf(c.name), c.fault);
    EXPECT_EQ(IsPlainFolderName(c.name), c.plainFolderName);
  }
}

}  // namespace
}  // namespace tolvane
