/*
 * Checks ReadProfileInteger and WriteProfileValue against INI files laid out in temporary folders,
 * on the POSIX backend and under Wine. Reading covers how a value becomes a number, how sections
 * and keys are matched, the encodings and line breaks accepted, and the default for anything
 * absent. Writing covers the smallest change to the file, keeping its encoding, breaks, spelling,
 * permissions and links, and leaving it as it was when a step fails. Utf16 builds UTF-16 files
 * with a byte-order mark, and Written checks that each write's done flag agrees with its problem
 * text.
 */
#include "library/platform/profile_ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "library/file_system_faults.h"
#include "library/platform/file_system.h"
#include "support/backend.h"
#include "support/symbolic_link.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using testing::PosixBackend;
using testing::TempFolder;
namespace fs = std::filesystem;

// No case's file produces this value, so a test can tell a missing value (kDefault) from one read
// as 0.
constexpr int kDefault = -99;

// `text` as a UTF-16 file with its byte-order mark.
std::string Utf16(std::u16string_view text, bool littleEndian) {
  std::string bytes;
  // The mark U+FEFF goes first; each 16-bit unit is split into its low and high byte and written
  // in the order asked, so 'S' (0x0053) becomes 53 00 little-endian and 00 53 big-endian.
  for (char16_t unit : u"\uFEFF" + std::u16string(text)) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += littleEndian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

bool Written(const wchar_t* section, const wchar_t* key, const wchar_t* value, const std::wstring& path) {
  const FileChange change = WriteProfileValue(section, key, value, path);
  // The fields must agree: done with an empty problem, or not done with a reason.
  EXPECT_EQ(change.problem.empty(), change.done) << "a failure says why, a success says nothing";
  return change.done;
}

TEST(ReadProfileInteger, ReadsTheNumberAtTheStartOfTheValue) {
  struct Case {
    const char* name;
    std::string file;
    int expected;
    // Every case reads section S unless it names another, as the unclosed-bracket case does with
    // T.
    const wchar_t* section = L"S";
  };
  // A blank, empty-quoted or absent value gives the default, while a value present but not a
  // number gives 0. Quotes count only in matching pairs, prefixes only in lower case (0x1F is 31,
  // 0o17 is 15, 0b11 is 3), and 4294967297, which is 2^32 + 1, wraps to 1.
  const Case cases[] = {
      {"plain", "[S]\r\nK=42\r\n", 42},
      {"spaces around key and value", "[S]\r\n  K  =  42  \r\n", 42},
      {"plus sign", "[S]\nK=+5\n", 5},
      {"negative", "[S]\nK=-7\n", -7},
      {"text after the number", "[S]\nK=12abc\n", 12},
      {"decimal point", "[S]\nK=1.9\n", 1},
      {"no number", "[S]\nK=yes\n", 0},
      {"space after the sign", "[S]\nK=- 1\n", 0},
      {"tab before the number", "[S]\nK=\t9\n", 9},
      {"double quotes", "[S]\nK=\"5\"\n", 5},
      {"single quotes", "[S]\nK='5'\n", 5},
      {"unmatched quote", "[S]\nK=\"5\n", 0},
      {"hexadecimal", "[S]\nK=0x1F\n", 31},
      {"octal", "[S]\nK=0o17\n", 15},
      {"binary", "[S]\nK=0b11\n", 3},
      {"prefix without digits", "[S]\nK=0x\n", 0},
      {"capital prefix is no prefix", "[S]\nK=0X1F\n", 0},
      {"wraps at 32 bits", "[S]\nK=4294967297\n", 1},
      {"empty value", "[S]\nK=\n", kDefault},
      {"only spaces", "[S]\nK=   \n", kDefault},
      {"empty quotes", "[S]\nK=\"\"\n", kDefault},
      {"no equals sign", "[S]\nK\n", kDefault},
      {"missing key", "[S]\nOther=1\n", kDefault},
      {"missing section", "[T]\nK=1\n", kDefault},
      {"key before any section", "K=1\n[S]\n", kDefault},
      {"commented out", "[S]\n;K=5\n", kDefault},
      {"empty file", "", kDefault},
      {"names in another case", "[s]\nk=3\n", 3},
      {"spaces inside the brackets", "[ S ]\nK=5\n", 5},
      {"text after the header", "[S] ; game\nK=5\n", 5},
      {"indented header", "  [S]\nK=5\n", 5},
      {"header without a closing bracket", "[S\nK=5\n", kDefault},
      {"line without a closing bracket stays in its section", "[T]\n[S\nK=5\n", 5, L"T"},
      {"first duplicate key", "[S]\nK=1\nK=2\n", 1},
      {"first duplicate section", "[S]\nK=1\n[S]\nK=2\n", 1},
      {"key only in a later duplicate section", "[S]\nA=1\n[S]\nK=2\n", kDefault},
      {"CR line breaks", "[S]\rK=4\r", 4},
      {"no final line break", "[S]\r\nK=4", 4},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\r\nK=6\r\n", 6},
      {"bytes of another code page", "[P]\r\nName=\xC5sa\xFF\r\n[S]\r\nK=6\r\n", 6},
      {"UTF-16 little-endian", Utf16(u"[P]\r\nName=\u00C5sa\r\n[S]\r\nK=6\r\n", true), 6},
      {"UTF-16 big-endian", Utf16(u"[S]\r\nK=6\r\n", false), 6},
  };
  // A header without its closing bracket is no header, so the lines after it stay in the section
  // before. Of duplicate keys and sections the first wins, and a key found only in a later
  // duplicate section is not found.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    temp.WriteFile("Prefs.ini", c.file);
    // The same key is found whether the file carries a UTF-8 mark, UTF-16 in either byte order or
    // bytes of another code page, and with CR, LF or CRLF breaks.
    EXPECT_EQ(ReadProfileInteger(c.section, L"K", kDefault, temp.Path("Prefs.ini")), c.expected);
  }
}

// Wine folds only ASCII letters in these names, where Windows folds every
// letter, and reads an 8-bit file without a byte-order mark in the ANSI code
// page: names in another case, and UTF-8 without the mark, are checked on
// POSIX only.
TEST(ReadProfileInteger, MatchesNamesOutsideAscii) {
  struct Case {
    const char* name;
    std::string file;
    bool posixOnly;
  };
  const Case cases[] = {
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[\xC3\x84nderungen]\r\nSt\xC3\xA4rke=4\r\n", false},
      {"UTF-16", Utf16(u"[\u00C4nderungen]\r\nSt\u00E4rke=4\r\n", true), false},
      {"UTF-8", "[\xC3\x84nderungen]\nSt\xC3\xA4rke=4\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.posixOnly && !PosixBackend()) continue;
    TempFolder temp;
    temp.WriteFile("Prefs.ini", c.file);
    const std::wstring path = temp.Path("Prefs.ini");
    EXPECT_EQ(ReadProfileInteger(L"\u00C4nderungen", L"St\u00E4rke", kDefault, path), 4);
    if (PosixBackend()) {
      // Both names are given with every letter's case swapped, the umlauts included.
      EXPECT_EQ(ReadProfileInteger(L"\u00E4NDERUNGEN", L"ST\u00C4RKE", kDefault, path), 4);
    }
  }
}

TEST(ReadProfileInteger, FindsTheFileWithoutRegardToCase) {
  TempFolder temp;
  temp.WriteFile("My Games/PREFS.INI", "[S]\nK=8\n");
  // The folder and the file differ in case from what is on disk, and the path joins them with
  // backslashes.
  EXPECT_EQ(ReadProfileInteger(L"S", L"K", kDefault, temp.Path() + L"\\my games\\Prefs.ini"), 8);
}

TEST(ReadProfileInteger, GivesTheDefaultWithoutAFile) {
  TempFolder temp;
  temp.MakeFolder("Folder.ini");
  // A missing file, a missing folder above it, and a folder where the file should be each give the
  // default.
  for (const char* path : {"Missing.ini", "Missing/Prefs.ini", "Folder.ini"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ReadProfileInteger(L"S", L"K", kDefault, temp.Path(path)), kDefault);
  }
  // Reading creates nothing: the folder made above is all that is listed.
  EXPECT_EQ(temp.List(), std::vector<std::string>{"Folder.ini"});
}

// Each file, with `before` (or no file at all), gets EnableMods=1 in section
// Gameplay and then holds exactly `after`, on both backends; the system's
// reader finds the new value and every value in `others`.
TEST(WriteProfileValue, ChangesOnlyTheKey) {
  struct Other {
    const wchar_t* section;
    const wchar_t* key;
    int value;
  };
  // A changed line is rewritten as Key=value, losing its indent, spaces and trailing comment,
  // while a line already holding the value is left byte for byte. A new key goes after the
  // section's last non-blank line, comments included, and a new section goes at the end of the
  // file.
  struct Case {
    const char* name;
    std::optional<std::string> before;
    std::string after;
    std::vector<Other> others;
  };
  const Case cases[] = {
      {"changed line written anew, every other line kept",
       "; Orlath preferences\r\n[Gameplay]\r\n  Volume = 7\r\n\r\n\r\nEnableMods = 0\r\n"
       "\r\n[Graphics]\r\nWidth=1920\r\n",
       "; Orlath preferences\r\n[Gameplay]\r\n  Volume = 7\r\n\r\n\r\nEnableMods=1\r\n"
       "\r\n[Graphics]\r\nWidth=1920\r\n",
       {{L"Gameplay", L"Volume", 7}, {L"Graphics", L"Width", 1920}}},
      {"key added after the section's last line",
       "[Gameplay]\nVolume=7\n; end\n\n[Graphics]\nWidth=1920\n",
       "[Gameplay]\nVolume=7\n; end\nEnableMods=1\n\n[Graphics]\nWidth=1920\n",
       {{L"Gameplay", L"Volume", 7}, {L"Graphics", L"Width", 1920}}},
      {"key added under a header without keys",
       "[Gameplay]\r\n\r\n[Graphics]\r\nWidth=1920\r\n",
       "[Gameplay]\r\nEnableMods=1\r\n\r\n[Graphics]\r\nWidth=1920\r\n",
       {{L"Graphics", L"Width", 1920}}},
      {"key added under a last header without a line break",
       "[Graphics]\nWidth=1920\n[Gameplay]",
       "[Graphics]\nWidth=1920\n[Gameplay]\nEnableMods=1",
       {{L"Graphics", L"Width", 1920}}},
      {"key added with CR line breaks",
       "[Gameplay]\rVolume=7\r",
       "[Gameplay]\rVolume=7\rEnableMods=1\r",
       {{L"Gameplay", L"Volume", 7}}},
      {"section added at the end",
       "[Graphics]\nWidth=1920\n",
       "[Graphics]\nWidth=1920\n[Gameplay]\nEnableMods=1\n",
       {{L"Graphics", L"Width", 1920}}},
      {"section added after a last line without a line break",
       "[Graphics]\r\nWidth=1920",
       "[Graphics]\r\nWidth=1920\r\n[Gameplay]\r\nEnableMods=1",
       {{L"Graphics", L"Width", 1920}}},
      {"UTF-8 byte-order mark kept",
       "\xEF\xBB\xBF[Gameplay]\r\nEnableMods=0\r\nVolume=7\r\n",
       "\xEF\xBB\xBF[Gameplay]\r\nEnableMods=1\r\nVolume=7\r\n",
       {{L"Gameplay", L"Volume", 7}}},
      {"UTF-16 little-endian kept",
       Utf16(u"[Gameplay]\r\nEnableMods=0\r\nVolume=7\r\n", true),
       Utf16(u"[Gameplay]\r\nEnableMods=1\r\nVolume=7\r\n", true),
       {{L"Gameplay", L"Volume", 7}}},
      {"UTF-16 big-endian kept",
       Utf16(u"[Graphics]\r\nWidth=1920\r\n", false),
       Utf16(u"[Graphics]\r\nWidth=1920\r\n[Gameplay]\r\nEnableMods=1\r\n", false),
       {{L"Graphics", L"Width", 1920}}},
      {"UTF-16 without a final line break, key added",
       Utf16(u"[Gameplay]\nTitle=\u00C5sa \u2014 Vale\n\n[Audio]\nVolume=70", true),
       Utf16(u"[Gameplay]\nTitle=\u00C5sa \u2014 Vale\nEnableMods=1\n\n[Audio]\nVolume=70", true),
       {{L"Audio", L"Volume", 70}}},
      {"bytes of another code page kept",
       "[Player]\nName=\xC5sa\xFF\nLevel=3\n[Gameplay]\nEnableMods=0\n",
       "[Player]\nName=\xC5sa\xFF\nLevel=3\n[Gameplay]\nEnableMods=1\n",
       {{L"Player", L"Level", 3}}},
      {"names in another case keep their spelling",
       "[gameplay]\r\nenablemods=0\r\n",
       "[gameplay]\r\nenablemods=1\r\n",
       {}},
      {"indented key in another case",
       "[Gameplay]\n\t ENABLEMODS\t=\t0 ; off\nVolume=7\n",
       "[Gameplay]\nENABLEMODS=1\nVolume=7\n",
       {{L"Gameplay", L"Volume", 7}}},
      {"first duplicate key",
       "[Gameplay]\nEnableMods=0\nEnableMods=2\n",
       "[Gameplay]\nEnableMods=1\nEnableMods=2\n",
       {}},
      {"first duplicate section",
       "[Gameplay]\nVolume=7\n[Gameplay]\nEnableMods=0\n",
       "[Gameplay]\nVolume=7\nEnableMods=1\n[Gameplay]\nEnableMods=0\n",
       {{L"Gameplay", L"Volume", 7}}},
      {"same key before any section",
       "EnableMods=0\r\n[Gameplay]\r\nVolume=7\r\n",
       "EnableMods=0\r\n[Gameplay]\r\nVolume=7\r\nEnableMods=1\r\n",
       {{L"Gameplay", L"Volume", 7}}},
      {"key without a value",
       "[Gameplay]\nEnableMods\nVolume=7\n",
       "[Gameplay]\nEnableMods=1\nVolume=7\n",
       {{L"Gameplay", L"Volume", 7}}},
      {"quoted value", "[Gameplay]\nEnableMods=\"0\"\n", "[Gameplay]\nEnableMods=1\n", {}},
      {"spaces after the value go with the changed line",
       "[Gameplay]\r\nEnableMods=0  \r\nVolume=7\r\n",
       "[Gameplay]\r\nEnableMods=1\r\nVolume=7\r\n",
       {{L"Gameplay", L"Volume", 7}}},
      {"value already set", "[Gameplay]\nEnableMods=1\n", "[Gameplay]\nEnableMods=1\n", {}},
      {"value already set, its line untouched",
       "[Gameplay]\r\n  EnableMods = 1  \r\n",
       "[Gameplay]\r\n  EnableMods = 1  \r\n",
       {}},
      {"empty file", "", "[Gameplay]\r\nEnableMods=1\r\n", {}},
      {"missing file", std::nullopt, "[Gameplay]\r\nEnableMods=1\r\n", {}},
  };
  // New lines follow the file's breaks, CR, LF or CRLF, and a file without a final break gets none
  // after the new key; an empty or missing file is written with CRLF. Names keep the file's
  // spelling, the first of duplicate keys or sections is changed, and a key before any section is
  // not the one changed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    // Orlath is made even when Prefs.ini is not, because the write makes no folders (see
    // NeverCreatesTheFolder).
    temp.MakeFolder("Orlath");
    if (c.before) temp.WriteFile("Orlath/Prefs.ini", *c.before);
    const std::wstring path = temp.Path("Orlath/Prefs.ini");
    EXPECT_TRUE(Written(L"Gameplay", L"EnableMods", L"1", path));
    // Reading the value back checks that the reader accepts what the write left, apart from the
    // exact bytes compared below.
    EXPECT_EQ(ReadProfileInteger(L"Gameplay", L"EnableMods", kDefault, path), 1);
    for (const Other& other : c.others) {
      EXPECT_EQ(ReadProfileInteger(other.section, other.key, kDefault, path), other.value);
    }
    EXPECT_EQ(temp.ReadFile("Orlath/Prefs.ini"), c.after);
    // Nothing else may be left beside the file, such as a leftover Prefs.ini.new.
    EXPECT_EQ(temp.List("Orlath"), std::vector<std::string>{"Prefs.ini"});
  }
}

TEST(WriteProfileValue, FindsTheFileWithoutRegardToCase) {
  TempFolder temp;
  temp.WriteFile("my games/ORLATH/PREFS.INI", "[Gameplay]\r\nEnableMods=0\r\n");
  const std::wstring path = temp.Path() + L"\\My Games\\Orlath\\Prefs.ini";
  EXPECT_TRUE(Written(L"Gameplay", L"EnableMods", L"1", path));
  // Only the existing spellings are listed, so the write found my games/ORLATH/PREFS.INI rather
  // than making My Games/Orlath/Prefs.ini beside it.
  EXPECT_EQ(temp.List(), std::vector<std::string>{"my games"});
  EXPECT_EQ(temp.List("my games/ORLATH"), std::vector<std::string>{"PREFS.INI"});
  EXPECT_EQ(temp.ReadFile("my games/ORLATH/PREFS.INI"), "[Gameplay]\r\nEnableMods=1\r\n");
}

TEST(WriteProfileValue, NeverCreatesTheFolder) {
  TempFolder temp;
  // The Orlath folder does not exist, so the write fails and the temporary folder stays empty.
  EXPECT_FALSE(Written(L"Gameplay", L"EnableMods", L"1", temp.Path("Orlath/Prefs.ini")));
  EXPECT_TRUE(temp.List().empty());
}

TEST(WriteProfileValue, LeavesAFolderAtThePathAlone) {
  TempFolder temp;
  temp.WriteFile("Prefs.ini/keep.txt", "x");
  // A folder named Prefs.ini is neither replaced nor emptied; keep.txt is still inside.
  EXPECT_FALSE(Written(L"Gameplay", L"EnableMods", L"1", temp.Path("Prefs.ini")));
  EXPECT_EQ(temp.List(), std::vector<std::string>{"Prefs.ini"});
  EXPECT_EQ(temp.List("Prefs.ini"), std::vector<std::string>{"keep.txt"});
}

TEST(WriteProfileValue, LeavesAReadOnlyFileAsItWas) {
  TempFolder temp;
  temp.WriteFile("Prefs.ini", "[Gameplay]\nEnableMods=0\n");
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  // Read-only for owner, group and others; the failed write must not change the text or leave a
  // second file.
  fs::permissions(temp.root() / "Prefs.ini", readOnly);
  EXPECT_FALSE(Written(L"Gameplay", L"EnableMods", L"1", temp.Path("Prefs.ini")));
  EXPECT_EQ(temp.ReadFile("Prefs.ini"), "[Gameplay]\nEnableMods=0\n");
  EXPECT_EQ(temp.List(), std::vector<std::string>{"Prefs.ini"});
}

// A Prefs.ini.new (in any case) left by a write that never ended is removed
// by the next one, whether it replaces the file or creates it.
TEST(WriteProfileValue, RemovesANewFileLeftBehind) {
  // Both ways, an existing Prefs.ini and none, with a stale PREFS.INI.NEW spelled in capitals.
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "file replaced" : "file created");
    TempFolder temp;
    if (exists) temp.WriteFile("Prefs.ini", "[Gameplay]\nEnableMods=0\n");
    temp.WriteFile("PREFS.INI.NEW", "[Gameplay]\nEnable");
    EXPECT_TRUE(Written(L"Gameplay", L"EnableMods", L"1", temp.Path("Prefs.ini")));
    EXPECT_EQ(temp.List(), std::vector<std::string>{"Prefs.ini"});
    // A replaced file keeps its LF breaks, while a created one gets CRLF.
    EXPECT_EQ(temp.ReadFile("Prefs.ini"),
              exists ? "[Gameplay]\nEnableMods=1\n" : "[Gameplay]\r\nEnableMods=1\r\n");
  }
}

// A write that fails at any step, as on a full disk or a file the game holds
// open, leaves the file as it was (or missing) and no new file beside it,
// and says why in the system's words.
TEST(WriteProfileValue, FailingAtAnyStepLeavesTheFileAsItWas) {
  // The test runs once for a file that exists and ends without a line break, and once for no file
  // at all.
  const std::optional<std::string> files[] = {
      std::string("; Orlath\r\n[Gameplay]\r\nEnableMods = 0\r\n\r\n[Audio]\r\nVolume=70"),
      std::nullopt,
  };
  // Each of the four steps of replacing the file is made to fail in turn.
  const ReplaceStep steps[] = {ReplaceStep::kCreate, ReplaceStep::kWrite, ReplaceStep::kFlush,
                               ReplaceStep::kReplace};
  for (const std::optional<std::string>& before : files) {
    for (const ReplaceStep step : steps) {
      SCOPED_TRACE(std::string(before ? "file replaced" : "file created") + ", failing step " +
                   std::to_string(static_cast<int>(step)));
      TempFolder temp;
      if (before) temp.WriteFile("Prefs.ini", *before);
      // A stale Prefs.ini.new is laid down each time, and the listing below expects it gone even
      // though the write fails.
      temp.WriteFile("Prefs.ini.new", "left by a crash");
      FileSystemFaults faults;
      faults.failingReplaceStep = step;
      // The write below runs while inForce holds these faults.
      const ScopedFileSystemFaults inForce(faults);
      const FileChange change = WriteProfileValue(L"Gameplay", L"EnableMods", L"1", temp.Path("Prefs.ini"));
      EXPECT_FALSE(change.done);
      EXPECT_FALSE(change.problem.empty());
      // rfind from position 0 can only match at the start, so this requires the problem not to
      // begin with "Error ".
      EXPECT_NE(change.problem.rfind(L"Error ", 0), 0u) << "the system has words for it";
      EXPECT_EQ(temp.List(), before ? std::vector<std::string>{"Prefs.ini"} : std::vector<std::string>{});
      if (before) {
        EXPECT_EQ(temp.ReadFile("Prefs.ini"), *before);
      }
    }
  }
}

TEST(WriteProfileValue, KeepsTheFilePermissions) {
  if (!PosixBackend()) GTEST_SKIP() << "POSIX permissions";
  TempFolder temp;
  temp.WriteFile("Prefs.ini", "[Gameplay]\nEnableMods=0\n");
  // Owner read and write plus group read; the whole permission set is compared after the write, so
  // any bit gained or lost fails.
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(temp.root() / "Prefs.ini", mode);
  EXPECT_TRUE(Written(L"Gameplay", L"EnableMods", L"1", temp.Path("Prefs.ini")));
  EXPECT_EQ(fs::status(temp.root() / "Prefs.ini").permissions(), mode);
}

// A Linux link, under Wine too.
TEST(WriteProfileValue, WritesThroughALinkAndKeepsIt) {
  TempFolder temp;
  testing::SymbolicLinks links;
  temp.WriteFile("Synced/Prefs.ini", "[Gameplay]\nEnableMods=0\n");
  temp.MakeFolder("Orlath");
  // The link is relative, from Orlath to ../Synced/Prefs.ini; where one cannot be made, the test
  // is skipped.
  if (!links.Make("../Synced/Prefs.ini", temp.root() / "Orlath" / "Prefs.ini")) {
    GTEST_SKIP() << "no links can be made here";
  }
  EXPECT_TRUE(Written(L"Gameplay", L"EnableMods", L"1", temp.Path("Orlath/Prefs.ini")));
  // The link must still be a link afterwards, the change must land in the file it points to, and
  // no extra file may appear beside that target.
  EXPECT_TRUE(IsLink(temp.Path("Orlath/Prefs.ini")));
  EXPECT_EQ(temp.ReadFile("Synced/Prefs.ini"), "[Gameplay]\nEnableMods=1\n");
  EXPECT_EQ(temp.List("Synced"), std::vector<std::string>{"Prefs.ini"});
}

}  // namespace
}  // namespace tolvane
