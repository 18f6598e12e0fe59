/*
 * Checks SteamLibraryPaths, which picks the library paths out of a libraryfolders.vdf file. Each
 * case is written into a temporary folder and read back through ReadWholeFile, so the parser gets
 * the bytes the way the search does. The paths found are then compared in file order.
 */
#include "library/steam_library_folders.h"

#include <gtest/gtest.h>

#include "library/platform/file_system.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

using namespace std::string_literals;
using Paths = std::vector<std::wstring>;

// How a Linux Steam writes the file: tabs, a block per library, the games
// in each.
constexpr char kSeveralLibraries[] =
    "\"libraryfolders\"\n"
    "{\n"
    "\t\"0\"\n"
    "\t{\n"
    "\t\t\"path\"\t\t\"/home/ana/.local/share/Steam\"\n"
    "\t\t\"label\"\t\t\"\"\n"
    "\t\t\"contentid\"\t\t\"4120527427186427432\"\n"
    "\t\t\"totalsize\"\t\t\"0\"\n"
    "\t\t\"update_clean_bytes_tally\"\t\t\"3170528915\"\n"
    "\t\t\"time_last_update_corruption\"\t\t\"0\"\n"
    "\t\t\"apps\"\n"
    "\t\t{\n"
    "\t\t\t\"228980\"\t\t\"431304497\"\n"
    "\t\t}\n"
    "\t}\n"
    "\t\"1\"\n"
    "\t{\n"
    "\t\t\"path\"\t\t\"/mnt/games/SteamLibrary\"\n"
    "\t\t\"label\"\t\t\"Games\"\n"
    "\t\t\"apps\"\n"
    "\t\t{\n"
    "\t\t\t\"1234560\"\t\t\"9876543210\"\n"
    "\t\t}\n"
    "\t}\n"
    "\t\"2\"\n"
    "\t{\n"
    "\t\t\"path\"\t\t\"/run/media/ana/Sp\xc3\xa4ter Spiele\"\n"
    "\t}\n"
    "}\n";

// Each file is written to disk and read back as the search reads it.
TEST(SteamLibraryPaths, ReadsThePathLinesOfRealFiles) {
  // The cases show what counts as a path line: a key spelled path in any case, quoted or bare,
  // with its value after it. Steam's backslash escapes are undone, and // starts a comment only
  // outside quotes. A value that is unterminated, empty, non-UTF-8, holds a NUL or uses an unknown
  // escape is skipped without losing the good lines after it.
  const struct {
    const char* label;
    std::string vdf;
    Paths paths;
  } cases[] = {
      {"several libraries",
       kSeveralLibraries,
       {L"/home/ana/.local/share/Steam", L"/mnt/games/SteamLibrary", L"/run/media/ana/Sp\u00e4ter Spiele"}},
      {"none", "\"libraryfolders\"\n{\n\t\"contentstatsid\"\t\t\"-6386386\"\n}\n", {}},
      {"an empty file", "", {}},
      {"comments",
       "// written by hand\n"
       "\"libraryfolders\" // the list\n"
       "{\n"
       "// \"path\" \"/commented/out\"\n"
       "  \"0\" { \"path\" \"/one\" } // after a path\n"
       "  \"1\"\t{\n"
       "    \"path\"\t\"/two // not a comment\"\t// a comment\n"
       "  }\n"
       "}\n",
       {L"/one", L"/two // not a comment"}},
      {"odd spacing",
       "\"libraryfolders\"\r\n{\r\n"
       "\"path\"\"/no/space\"\r\n"
       "          \"path\"          \"/spaces\"          \r\n"
       " \t \"PATH\" \t \"/upper/case key\"\r\n"
       "\t\t\"path\"\t\t\"/last/line/without/an/end\"",
       {L"/no/space", L"/spaces", L"/upper/case key", L"/last/line/without/an/end"}},
      {"escapes as Steam writes them",
       "\"path\"\t\t\"D:\\\\Steam Library\"\n"
       "\"path\"\t\t\"/home/ana/say \\\"hi\\\"\"\n"
       "\"path\"\t\t\"/tab\\there\"\n",
       {L"D:\\Steam Library", L"/home/ana/say \"hi\"", L"/tab\there"}},
      {"other keys and values",
       "\"paths\"\t\"/not/a/path\"\n"
       "\"label\"\t\"path\"\n"
       "\"1\"\t\"/mnt/old/style\"\n"
       "path\t/bare/words\n",
       {L"/bare/words"}},
      {"a damaged file",
       "\"libraryfolders\"\n{\n"
       "\t\t\"path\"\t\t\"/unterminated\n"
       "\t\t\"path\"\t\t\"/good/one\"\n"
       "\t\t\"path\"\t\t\"/unknown\\qescape\"\n"
       "\t\t\"path\"\t\t\"/not/utf8/\xff\xfe\"\n"
       "\t\t\"path\"\t\t\"\"\n"
       "\t\t\"path\"\t\t\"/nul\0inside\"\n"
       "\x01\x02\x89PNG\r\n\x1a\n\"\"\"\n"
       "\t\t\"path\"\t\t\"/good/two\"\n"
       "\t\t\"path\"\t\t\"/cut off at the end"s,
       {L"/good/one", L"/good/two"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    testing::TempFolder temp;
    temp.WriteFile("libraryfolders.vdf", c.vdf);
    // The file must be read whole before parsing; an empty file still counts as read.
    const WholeFile file = ReadWholeFile(temp.Path("libraryfolders.vdf"));
    ASSERT_EQ(file.state, WholeFile::State::kRead);
    // Only the exact list in file order passes.
    EXPECT_EQ(SteamLibraryPaths(file.bytes), c.paths);
  }
}

}  // namespace
}  // namespace tolvane
