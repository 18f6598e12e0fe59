#include "library/archive_extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "library/extraction_faults.h"
#include "library/platform/linux_host.h"
#include "library/unicode.h"
#include "support/symbolic_link.h"
#include "support/temp_folder.h"
#include "support/zip_writer.h"

namespace tolvane {
namespace {

namespace fs = std::filesystem;
using testing::Descriptor;
using testing::MakeRawZip;
using testing::MakeZip;
using testing::RawZipEntry;
using testing::TempFolder;
using testing::ZipEntry;
using testing::ZipLayout;
// Relative path ("/" separators, folders ending in "/") to content.
using Tree = std::map<std::string, std::string>;

constexpr const char* kArchive = "archive.zip";
constexpr const char* kDestination = "sandbox/dest";

RawZipEntry Entry(const std::string& name, const std::string& data, std::uint16_t method = 8) {
  RawZipEntry entry;
  entry.name = name;
  entry.data = data;
  entry.method = method;
  return entry;
}

RawZipEntry With(RawZipEntry entry, const std::function<void(RawZipEntry&)>& change) {
  change(entry);
  return entry;
}

RawZipEntry Folder(const std::string& name) { return Entry(name, "", 0); }

// Incompressible bytes, longer than the extractor's buffers.
std::string Noise(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t state = 2463534242u;
  for (char& c : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    c = static_cast<char>(state);
  }
  return bytes;
}

std::string Text(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "line " + std::to_string(text.size()) + " of a readme\n";
  text.resize(size);
  return text;
}

// Everything below `root`, contents included.
Tree TreeOf(const fs::path& root) {
  Tree tree;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const std::string relative = it->path().lexically_relative(root).generic_u8string();
    if (it->is_directory() && !it->is_symlink()) {
      tree[relative + "/"] = "";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      tree[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return tree;
}

// The destination lies two levels down, so that a path climbing out of it
// by one or two steps still lands where the test looks.
class ArchiveExtractionTest : public ::testing::Test {
 protected:
  ArchiveExtractionTest() { temp.MakeFolder(kDestination); }

  ExtractionResult Extract(const std::string& archive) {
    temp.WriteFile(kArchive, archive);
    return ExtractArchive(temp.Path(kArchive), temp.Path(kDestination));
  }

  Tree Destination() const { return TreeOf(temp.root() / "sandbox" / "dest"); }

  // Nothing but the archive and what is expected in the destination.
  void ExpectOnly(const Tree& destination) const {
    Tree everything{{kArchive, ""}, {"sandbox/", ""}, {"sandbox/dest/", ""}};
    for (const auto& [path, content] : destination) everything["sandbox/dest/" + path] = content;
    Tree actual = TreeOf(temp.root());
    actual[kArchive] = "";
    EXPECT_EQ(actual, everything);
  }

  // An absolute path into the test's own folder, as this platform spells it.
  std::string AbsoluteName(const std::string& name) const { return WideToUtf8(temp.Path(name)); }

  // Names that must never be written, each one an entry, then "good.txt".
  std::vector<RawZipEntry> HostileEntries() const {
    const std::vector<std::string> names = {
        "../escaped.txt",
        "..\\escaped.txt",
        "a/../../escaped.txt",
        "a\\..\\..\\escaped.txt",
        "../../escaped.txt",
        "..",
        "../",
        "./..",
        "a/..",
        "a/b/../../../escaped.txt",
        AbsoluteName("escaped.txt"),
        AbsoluteName("sandbox/escaped.txt"),
        "/escaped.txt",
        "\\escaped.txt",
        "C:\\escaped.txt",
        "C:escaped.txt",
        "C:/escaped.txt",
        "c:",
        "\\\\server\\share\\escaped.txt",
        "//server/share/escaped.txt",
        "\\\\.\\C:\\escaped.txt",
        "\\\\?\\C:\\escaped.txt",
        "//?/C:/escaped.txt",
        "CON",
        "con.txt",
        "NUL.txt",
        "nul .txt",
        "PRN",
        "AUX.dat",
        "COM1",
        "com9.log",
        "LPT1",
        "lpt3.txt",
        u8"COM\u00B9.txt",
        u8"lpt\u00B2",
        "CONIN$",
        "conout$.txt",
        "dir/NUL/x.txt",
        "dir/aux",
        "file.txt:stream",
        "file.txt::$DATA",
        "dir:alt/x.txt",
        "trailing.",
        "trailing ",
        "dir./x.txt",
        "dir /x.txt",
        "...",
        "tab\there.txt",
        "line\nbreak.txt",
        std::string("nul\0byte.txt", 12),
        "bell\x07.txt",
        "esc\x1b",
        "what?.txt",
        "star*.txt",
        "less<.txt",
        "more>.txt",
        "pipe|.txt",
        "quote\".txt",
        std::string(256, 'n'),
        "dir/" + std::string(256, 'n'),
        "",
    };
    std::vector<RawZipEntry> entries;
    for (const std::string& name : names) entries.push_back(Entry(name, "hostile"));
    entries.push_back(With(Entry("\xff\xfe.txt", "bad UTF-8"), [](RawZipEntry& e) { e.utf8Flag = true; }));
    entries.push_back(Entry("good.txt", "good"));
    return entries;
  }

  TempFolder temp;
};

// ---- The contract's own cases ----

// The caller hears of the bytes written before each entry and at the end,
// and a stop ends the extraction between two entries. One worker tells the
// bytes of each entry before the next; several tell them as they go, never
// going back, and only the end tells the total.
TEST_F(ArchiveExtractionTest, ProgressIsToldAndCanStopBetweenEntries) {
  temp.WriteFile(kArchive, MakeZip({{"a.txt", "1234"}, {"b.txt", "56"}, {"c.txt", "789"}}));
  for (const unsigned workers : {1u, 4u}) {
    for (std::size_t stopAt = 0; stopAt <= 4; ++stopAt) {
      SCOPED_TRACE(::testing::Message() << workers << " workers, stop at " << stopAt);
      testing::TempFolder fresh;
      fresh.MakeFolder("dest");
      using Told = std::vector<std::pair<std::uint64_t, std::uint64_t>>;  // written, total
      Told told;
      const ExtractionResult result = ExtractArchive(
          temp.Path(kArchive), fresh.Path("dest"),
          [&](std::uint64_t written, std::uint64_t total) {
            told.emplace_back(written, total);
            return told.size() <= stopAt;
          },
          workers);
      const Told all{{0, 9}, {4, 9}, {6, 9}, {9, 9}};
      const Told expected(all.begin(), all.begin() + std::min(stopAt + 1, all.size()));
      if (workers == 1) {
        EXPECT_EQ(told, expected);
      } else {
        ASSERT_EQ(told.size(), expected.size());
        EXPECT_EQ(told.front(), expected.front());
        EXPECT_TRUE(std::is_sorted(told.begin(), told.end())) << ::testing::PrintToString(told);
        for (std::size_t i = 0; i + 1 < told.size(); ++i) EXPECT_LT(told[i].first, 9u);
        EXPECT_EQ(told.back() == all.back(), stopAt >= 3);
      }
      EXPECT_EQ(result.outcome, stopAt == 4 ? ExtractionOutcome::kWhole : ExtractionOutcome::kStopped);
      const std::vector<std::string> files{"a.txt", "b.txt", "c.txt"};
      const std::size_t written = std::min<std::size_t>(stopAt, files.size());
      EXPECT_EQ(fresh.List("dest"), std::vector<std::string>(files.begin(), files.begin() + written));
    }
  }
}

TEST_F(ArchiveExtractionTest, OneTopLevelFolderArrivesWithItsTree) {
  EXPECT_EQ(Extract(MakeZip({{"./", "", true},
                             {"MyMod/", "", true},
                             {"MyMod/readme.html", "<h1>Mod</h1>"},
                             {"MyMod/data/ships.txt", "ships"},
                             {"MyMod/data/empty/", "", true}}))
                .outcome,
            ExtractionOutcome::kWhole);
  ExpectOnly({{"MyMod/", ""},
              {"MyMod/readme.html", "<h1>Mod</h1>"},
              {"MyMod/data/", ""},
              {"MyMod/data/ships.txt", "ships"},
              {"MyMod/data/empty/", ""}});
}

TEST_F(ArchiveExtractionTest, TopLevelFilesArriveDirectlyInTheDestination) {
  Extract(MakeZip({{"a.txt", "a"}, {"b.bin", "b"}}));
  ExpectOnly({{"a.txt", "a"}, {"b.bin", "b"}});
}

TEST_F(ArchiveExtractionTest, NestedArchiveIsWrittenAsAPlainFile) {
  const std::string inner = MakeZip({{"Inner/readme.html", "inner"}});
  Extract(MakeZip({{"pack/inner.zip", inner}}));
  ExpectOnly({{"pack/", ""}, {"pack/inner.zip", inner}});
}

TEST_F(ArchiveExtractionTest, ExistingFileIsReplacedWithoutAsking) {
  temp.WriteFile("sandbox/dest/Mod/readme.html", "old and longer than the new one");
  Extract(MakeZip({{"Mod/readme.html", "new"}}));
  ExpectOnly({{"Mod/", ""}, {"Mod/readme.html", "new"}});
}

TEST_F(ArchiveExtractionTest, ExistingCaseVariantsAreReused) {
  temp.WriteFile("sandbox/dest/Mod/ReadMe.html", "old");
  Extract(MakeZip({{"MOD/README.HTML", "new"}, {"mod/Data/a.txt", "a"}, {"Mod/DATA/b.txt", "b"}}));
  const Tree tree = Destination();
  ASSERT_EQ(tree.size(), 5u) << ::testing::PrintToString(tree);
  EXPECT_EQ(tree.at("Mod/ReadMe.html"), "new");
  EXPECT_EQ(tree.count("Mod/Data/a.txt") + tree.count("Mod/DATA/a.txt"), 1u);
  EXPECT_EQ(tree.count("Mod/Data/b.txt") + tree.count("Mod/DATA/b.txt"), 1u);
}

TEST_F(ArchiveExtractionTest, EntryThatClimbsOutIsSkippedAndTheOthersAreWritten) {
  EXPECT_EQ(Extract(MakeZip({{"../escaped.txt", "x"}, {"Mod/readme.html", "r"}})).outcome,
            ExtractionOutcome::kUnsafeEntry);
  ExpectOnly({{"Mod/", ""}, {"Mod/readme.html", "r"}});
}

TEST_F(ArchiveExtractionTest, MissingDestinationMeansNothingIsWrittenAnywhere) {
  temp.WriteFile(kArchive, MakeZip({{"Mod/readme.html", "r"}, {"../escaped.txt", "x"}}));
  EXPECT_EQ(ExtractArchive(temp.Path(kArchive), temp.Path("sandbox/missing")).outcome,
            ExtractionOutcome::kNoDestination);
  EXPECT_EQ(ExtractArchive(temp.Path(kArchive), temp.Path("sandbox/missing/deeper")).outcome,
            ExtractionOutcome::kNoDestination);
  ExpectOnly({});
}

TEST_F(ArchiveExtractionTest, ArchivesThatYieldNothing) {
  const std::string valid = MakeZip({{"Mod/readme.html", Text(5000)}, {"Mod/b.txt", "b"}});
  const struct {
    const char* label;
    std::string bytes;
    ExtractionOutcome outcome;
  } cases[] = {
      {"empty file", "", ExtractionOutcome::kNotAnArchive},
      {"no entries", MakeZip({}), ExtractionOutcome::kWhole},
      {"not a zip", "This is a readme, not an archive.\n" + Text(300), ExtractionOutcome::kNotAnArchive},
      {"cut before its end record", valid.substr(0, valid.size() - 10), ExtractionOutcome::kIncomplete},
      {"cut in half", valid.substr(0, valid.size() / 2), ExtractionOutcome::kIncomplete},
      {"cut after its first bytes", valid.substr(0, 4), ExtractionOutcome::kIncomplete},
      {"only the end record", valid.substr(valid.size() - 22), ExtractionOutcome::kIncomplete},
      {"end record pointing past the end",
       "PK\x05\x06" + std::string("\0\0\0\0\0\0\x01\0\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f\0\0", 18),
       ExtractionOutcome::kIncomplete},
      {"an end record's signature with nonsense after it", "PK\x05\x06" + std::string(18, '\x7f'),
       ExtractionOutcome::kNotAnArchive},
      {"end record pointing within the file at no directory",
       "PK\x03\x04" + std::string(40, 'x') + "PK\x05\x06" +
           std::string("\0\0\0\0\0\0\x01\0\x08\0\0\0\x02\0\0\0\0\0", 18),
       ExtractionOutcome::kNotAnArchive},
      {"a local header's signature later on", "text" + valid.substr(0, valid.size() / 2),
       ExtractionOutcome::kNotAnArchive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(Extract(c.bytes).outcome, c.outcome);
    ExpectOnly({});
  }
}

TEST_F(ArchiveExtractionTest, MissingArchiveOrAFolderAsArchiveWritesNothing) {
  EXPECT_EQ(ExtractArchive(temp.Path("missing.zip"), temp.Path(kDestination)).outcome,
            ExtractionOutcome::kNotAnArchive);
  EXPECT_EQ(ExtractArchive(temp.Path("sandbox"), temp.Path(kDestination)).outcome,
            ExtractionOutcome::kNotAnArchive);
  EXPECT_EQ(Destination(), Tree{});
}

// ---- Formats a player meets ----

struct FormatCase {
  const char* label;
  std::vector<RawZipEntry> entries;
  ZipLayout layout;
  Tree expected;
  ExtractionOutcome outcome = ExtractionOutcome::kWhole;
};

ZipLayout Zip64End() {
  ZipLayout layout;
  layout.zip64End = true;
  return layout;
}

ZipLayout Around(const std::string& prefix, const std::string& suffix, bool offsetsIncludePrefix) {
  ZipLayout layout;
  layout.prefix = prefix;
  layout.suffix = suffix;
  layout.offsetsIncludePrefix = offsetsIncludePrefix;
  return layout;
}

TEST_F(ArchiveExtractionTest, Formats) {
  const std::string big = Text(700 * 1024) + Noise(300 * 1024);
  const auto zip64 = [](RawZipEntry& e) { e.zip64 = true; };
  const auto cp437 = [](RawZipEntry& e) { e.utf8Flag = false; };
  const std::string stub = "MZ self-extractor stub " + Noise(1000);
  const FormatCase cases[] = {
      {"stored", {Entry("a.txt", "stored text", 0)}, {}, {{"a.txt", "stored text"}}},
      {"deflated", {Entry("a.txt", Text(3000))}, {}, {{"a.txt", Text(3000)}}},
      {"larger than the buffers",
       {Entry("big.bin", big), Entry("raw.bin", big, 0)},
       {},
       {{"big.bin", big}, {"raw.bin", big}}},
      {"empty file",
       {Entry("empty.txt", "", 0), Entry("empty2.txt", "")},
       {},
       {{"empty.txt", ""}, {"empty2.txt", ""}}},
      {"ZIP64 entries and end records",
       {With(Entry("a.txt", "sixty-four"), zip64), With(Entry("b.txt", "b", 0), zip64)},
       Zip64End(),
       {{"a.txt", "sixty-four"}, {"b.txt", "b"}}},
      {"ZIP64 end records only", {Entry("a.txt", "a")}, Zip64End(), {{"a.txt", "a"}}},
      {"data descriptors with signature",
       {With(Entry("a.txt", Text(2000)), [](RawZipEntry& e) { e.descriptor = Descriptor::kWithSignature; }),
        With(Entry("b.txt", "b", 0), [](RawZipEntry& e) { e.descriptor = Descriptor::kWithSignature; })},
       {},
       {{"a.txt", Text(2000)}, {"b.txt", "b"}}},
      {"data descriptors without signature",
       {With(Entry("a.txt", Text(2000)),
             [](RawZipEntry& e) { e.descriptor = Descriptor::kWithoutSignature; }),
        Entry("b.txt", "b")},
       {},
       {{"a.txt", Text(2000)}, {"b.txt", "b"}}},
      {"ZIP64 data descriptor",
       {With(Entry("a.txt", "a"),
             [](RawZipEntry& e) {
               e.zip64 = true;
               e.descriptor = Descriptor::kWithSignature;
             })},
       Zip64End(),
       {{"a.txt", "a"}}},
      {"UTF-8 names",
       {Entry(u8"Ünïcödé/日本語 ß.txt", "u")},
       {},
       {{u8"Ünïcödé/", ""}, {u8"Ünïcödé/日本語 ß.txt", "u"}}},
      {"code page 437 names",
       {With(Entry(std::string("\x81") + "ber \xe1.txt", "cp"), cp437),
        With(Entry("\x8e\x99\x9a/\xa4.txt", "n"), cp437)},
       {},
       {{u8"über ß.txt", "cp"}, {u8"ÄÖÜ/", ""}, {u8"ÄÖÜ/ñ.txt", "n"}}},
      {"folder entries and implied folders",
       {Folder("empty/"), Folder("a/"), Entry("a/b/c/d.txt", "d")},
       {},
       {{"empty/", ""}, {"a/", ""}, {"a/b/", ""}, {"a/b/c/", ""}, {"a/b/c/d.txt", "d"}}},
      {"folder marked by its attribute only",
       {With(Folder("attr"), [](RawZipEntry& e) { e.externalAttributes = 0x10; })},
       {},
       {{"attr/", ""}}},
      {"backslash separators",
       {Entry("Mod\\data\\a.txt", "a"), Folder("Mod\\empty\\")},
       {},
       {{"Mod/", ""}, {"Mod/data/", ""}, {"Mod/data/a.txt", "a"}, {"Mod/empty/", ""}}},
      {"doubled separators and dot steps that stay inside",
       {Entry("a//b.txt", "b"), Entry("./c.txt", "c"), Entry("a/x/../d.txt", "d")},
       {},
       {{"a/", ""}, {"a/b.txt", "b"}, {"c.txt", "c"}, {"a/d.txt", "d"}}},
      {"data before the archive, offsets adjusted",
       {Entry("a.txt", "a")},
       Around(stub, "", true),
       {{"a.txt", "a"}}},
      {"data before the archive, offsets not adjusted",
       {Entry("a.txt", "a"), Entry("b.txt", "b", 0)},
       Around(stub, "", false),
       {{"a.txt", "a"}, {"b.txt", "b"}}},
      {"data after the archive",
       {Entry("a.txt", "a")},
       Around("", "trailing PK\x05\x06 bytes" + Noise(500), true),
       {{"a.txt", "a"}}},
      {"encrypted entry and other methods are skipped",
       {With(Entry("secret.txt", "xxxx", 0), [](RawZipEntry& e) { e.encrypted = true; }),
        Entry("bzip2.txt", "x", 12), Entry("lzma.txt", "x", 14), Entry("aes.txt", "x", 99),
        Entry("good.txt", "good")},
       {},
       {{"good.txt", "good"}},
       ExtractionOutcome::kUnreadableEntry},
      {"duplicate names: the last one wins",
       {Entry("dup.txt", "first"), Entry("dup.txt", "second", 0)},
       {},
       {{"dup.txt", "second"}}},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder fresh;
    fresh.MakeFolder("dest");
    fresh.WriteFile(kArchive, MakeRawZip(c.entries, c.layout));
    EXPECT_EQ(ExtractArchive(fresh.Path(kArchive), fresh.Path("dest")).outcome, c.outcome);
    EXPECT_EQ(TreeOf(fresh.root() / "dest"), c.expected);
  }
}

// Whether an entry is a folder: a Unix-made entry's mode says, whatever its
// DOS attribute byte holds; for any other the DOS attribute does.
TEST_F(ArchiveExtractionTest, AnEntrysKindFollowsTheSystemThatMadeIt) {
  constexpr std::uint16_t kUnix = 0x031E, kDos = 0x0014, kNtfs = 0x0A3F;
  constexpr std::uint32_t kDosFolder = 0x10, kUnixFile = 0100644u << 16, kUnixFolder = 040755u << 16;
  const struct {
    const char* label;
    std::uint16_t versionMadeBy;
    std::uint32_t externalAttributes;
    Tree expected;
  } cases[] = {
      {"Unix regular file with the DOS folder bit", kUnix, kUnixFile | kDosFolder, {{"entry", ""}}},
      {"Unix folder without the DOS folder bit", kUnix, kUnixFolder, {{"entry/", ""}}},
      {"Unix-made without a mode, DOS folder bit", kUnix, kDosFolder, {{"entry/", ""}}},
      {"DOS folder bit", kDos, kDosFolder, {{"entry/", ""}}},
      {"NTFS folder bit", kNtfs, kDosFolder, {{"entry/", ""}}},
      {"DOS-made with a Unix folder mode in its high bytes", kDos, kUnixFolder, {{"entry", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder fresh;
    fresh.MakeFolder("dest");
    fresh.WriteFile(kArchive, MakeRawZip({With(Entry("entry", "", 0), [&](RawZipEntry& e) {
                      e.versionMadeBy = c.versionMadeBy;
                      e.externalAttributes = c.externalAttributes;
                    })}));
    EXPECT_EQ(ExtractArchive(fresh.Path(kArchive), fresh.Path("dest")).outcome, ExtractionOutcome::kWhole);
    EXPECT_EQ(TreeOf(fresh.root() / "dest"), c.expected);
  }
}

// A directory that holds more or fewer entries than its end record counts is
// damaged; what it holds is still written. Past 65,535 entries an archive
// written without ZIP64 keeps its count modulo 65,536, which is whole when
// the directory stands where recorded and its records fill its size.
TEST_F(ArchiveExtractionTest, TheDirectoryMustHoldTheEntriesItCounts) {
  const std::vector<RawZipEntry> two = {Entry("a.txt", "a"), Entry("b.txt", "b", 0)};
  // 65,537 entries, counted as 1: all but the two files name the destination itself.
  std::vector<RawZipEntry> many(65535, Folder("./"));
  many.insert(many.end(), two.begin(), two.end());
  const auto layout = [](const std::function<void(ZipLayout&)>& change) {
    ZipLayout layout;
    change(layout);
    return layout;
  };
  const FormatCase cases[] = {
      {"counts fewer than it holds",
       two,
       layout([](ZipLayout& l) { l.declaredCount = 1; }),
       {{"a.txt", "a"}, {"b.txt", "b"}},
       ExtractionOutcome::kDamagedEntry},
      {"counts more than it holds",
       two,
       layout([](ZipLayout& l) { l.declaredCount = 3; }),
       {{"a.txt", "a"}, {"b.txt", "b"}},
       ExtractionOutcome::kDamagedEntry},
      {"ZIP64 count short by 65,536",
       many,
       layout([](ZipLayout& l) {
         l.zip64End = true;
         l.declaredCount = 1;
       }),
       {{"a.txt", "a"}, {"b.txt", "b"}},
       ExtractionOutcome::kDamagedEntry},
      {"more than 65,535 entries without ZIP64", many, {}, {{"a.txt", "a"}, {"b.txt", "b"}}},
      {"count modulo 65,536 off by one",
       many,
       layout([](ZipLayout& l) { l.declaredCount = 2; }),
       {{"a.txt", "a"}, {"b.txt", "b"}},
       ExtractionOutcome::kDamagedEntry},
      {"count modulo 65,536, directory larger than its records",
       many,
       layout([](ZipLayout& l) { l.directoryTail = "unlisted bytes"; }),
       {{"a.txt", "a"}, {"b.txt", "b"}},
       ExtractionOutcome::kDamagedEntry},
      {"count modulo 65,536, directory away from its recorded offset",
       many,
       Around("self-extractor stub", "", false),
       {{"a.txt", "a"}, {"b.txt", "b"}},
       ExtractionOutcome::kDamagedEntry},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder fresh;
    fresh.MakeFolder("dest");
    fresh.WriteFile(kArchive, MakeRawZip(c.entries, c.layout));
    EXPECT_EQ(ExtractArchive(fresh.Path(kArchive), fresh.Path("dest")).outcome, c.outcome);
    EXPECT_EQ(TreeOf(fresh.root() / "dest"), c.expected);
  }
}

TEST_F(ArchiveExtractionTest, DuplicateNamesDifferingInCaseLeaveOneFile) {
  Extract(MakeZip({{"Dup.txt", "first"}, {"DUP.TXT", "second"}}));
  const Tree tree = Destination();
  ASSERT_EQ(tree.size(), 1u) << ::testing::PrintToString(tree);
  EXPECT_TRUE(EqualIgnoringCase(Utf8ToWide(tree.begin()->first).value(), L"dup.txt"));
  EXPECT_EQ(tree.begin()->second, "second");
}

TEST_F(ArchiveExtractionTest, PathsUpToTheLimitAreWrittenLongerOnesSkipped) {
  const std::size_t room = 259 - Utf16Length(temp.Path(kDestination)) - 1;
  ASSERT_LT(room, 256u);
  const std::string fits(room, 'f');
  const std::string tooLong = std::string(room - 4, 'g') + "/abcd";
  EXPECT_EQ(Extract(MakeZip({{fits, "fits"}, {tooLong, "long"}})).outcome, ExtractionOutcome::kUnsafeEntry);
  ExpectOnly({{fits, "fits"}});
}

// ---- Hostile archives ----

// Every entry here must be skipped; "good.txt" next to them must arrive.
TEST_F(ArchiveExtractionTest, HostileNamesAreSkippedAlike) {
  EXPECT_EQ(Extract(MakeRawZip(HostileEntries())).outcome, ExtractionOutcome::kUnsafeEntry);
  ExpectOnly({{"good.txt", "good"}});
}

TEST_F(ArchiveExtractionTest, SymbolicLinkEntriesAreNeverCreated) {
  const auto link = [](RawZipEntry& e) {
    e.versionMadeBy = 0x031E;  // Unix
    e.externalAttributes = 0120777u << 16;
  };
  EXPECT_EQ(Extract(MakeRawZip({With(Entry("link", "../escaped.txt", 0), link),
                                With(Entry("dir/link", "/etc"), link), Entry("good.txt", "good")}))
                .outcome,
            ExtractionOutcome::kUnsafeEntry);
  ExpectOnly({{"good.txt", "good"}});
}

struct DamageCase {
  const char* label;
  std::vector<RawZipEntry> entries;
};

// Each damaged entry is named like a file that already stands in the
// destination ("keep.txt"), beside "good.txt".
std::vector<DamageCase> DamagedArchives() {
  const std::string big = Text(600 * 1024);
  const std::string deflated = testing::Deflate(big);
  const RawZipEntry good = Entry("good.txt", "good");
  return {
      {"CRC mismatch, deflated", {With(Entry("keep.txt", big), [](RawZipEntry& e) { e.crc = 1; }), good}},
      {"CRC mismatch, stored", {With(Entry("keep.txt", "data", 0), [](RawZipEntry& e) { e.crc = 1; }), good}},
      {"inflates past its declared size",
       {With(Entry("keep.txt", big), [](RawZipEntry& e) { e.declaredSize = 300 * 1024; }), good}},
      {"inflates short of its declared size",
       {With(Entry("keep.txt", big), [&](RawZipEntry& e) { e.declaredSize = big.size() + 1; }), good}},
      {"stored sizes disagree",
       {With(Entry("keep.txt", "data", 0), [](RawZipEntry& e) { e.declaredSize = 3; }), good}},
      {"deflate stream cut short",
       {With(Entry("keep.txt", big),
             [&](RawZipEntry& e) { e.storedBytes = deflated.substr(0, deflated.size() / 2); }),
        good}},
      {"not deflate data",
       {With(Entry("keep.txt", "data"), [](RawZipEntry& e) { e.storedBytes = "\xff\xff\xff\xff garbage"; }),
        good}},
      {"local name differs from the central one",
       {With(Entry("keep.txt", "data"), [](RawZipEntry& e) { e.localName = "other.txt"; }), good}},
      {"local name differs in case only",
       {With(Entry("keep.txt", "data"), [](RawZipEntry& e) { e.localName = "KEEP.txt"; }), good}},
      {"entries sharing one local header",
       {Entry("keep.txt", big), With(Entry("keep.txt", ""), [](RawZipEntry& e) { e.shareLocalOf = 0; }),
        With(Entry("other.txt", ""), [](RawZipEntry& e) { e.shareLocalOf = 0; }), good}},
      {"compressed size reaching into the next entry",
       {With(Entry("keep.txt", "data", 0), [](RawZipEntry& e) { e.declaredCompressedSize = 40; }),
        Entry("next.txt", "next"), good}},
      {"compressed size reaching into the central directory",
       {good, With(Entry("keep.txt", "data", 0), [](RawZipEntry& e) { e.declaredCompressedSize = 1000; })}},
      {"ZIP64 size without its extra field",
       {With(Entry("keep.txt", "data"), [](RawZipEntry& e) { e.declaredSize = 0xFFFFFFFF; }), good}},
  };
}

// The file that stands where the damaged entry would go must stay as it
// was; "good.txt" must arrive.
TEST_F(ArchiveExtractionTest, DamagedEntriesLeaveNothingBehind) {
  for (const DamageCase& c : DamagedArchives()) {
    SCOPED_TRACE(c.label);
    TempFolder fresh;
    fresh.WriteFile("dest/keep.txt", "kept");
    fresh.WriteFile(kArchive, MakeRawZip(c.entries));
    EXPECT_EQ(ExtractArchive(fresh.Path(kArchive), fresh.Path("dest")).outcome,
              ExtractionOutcome::kDamagedEntry);
    EXPECT_EQ(TreeOf(fresh.root() / "dest"), (Tree{{"good.txt", "good"}, {"keep.txt", "kept"}}));
  }
}

TEST_F(ArchiveExtractionTest, OverlapDetectionCopesWithManyEntries) {
  // Thousands of central records pointing at one local header: all refused.
  std::vector<RawZipEntry> entries = {Entry("k.txt", Text(1000))};
  for (int i = 0; i < 5000; ++i)
    entries.push_back(With(Entry("k.txt", ""), [](RawZipEntry& e) { e.shareLocalOf = 0; }));
  entries.push_back(Entry("good.txt", "good"));
  EXPECT_EQ(Extract(MakeRawZip(entries)).outcome, ExtractionOutcome::kDamagedEntry);
  ExpectOnly({{"good.txt", "good"}});
}

// Linux links, under Wine too: a folder below the destination that is a
// link takes no file, and a file written at a link's name replaces the link.
TEST_F(ArchiveExtractionTest, LinksInsideTheDestinationAreNotFollowed) {
  testing::SymbolicLinks links;
  temp.WriteFile("sandbox/outside/target.txt", "keep");
  temp.MakeFolder("sandbox/dest");
  if (!links.Make("../outside", temp.root() / "sandbox" / "dest" / "link")) GTEST_SKIP() << "no links here";
  ASSERT_TRUE(links.Make("../outside/target.txt", temp.root() / "sandbox" / "dest" / "file.txt"));
  EXPECT_EQ(Extract(MakeZip({{"link/escaped.txt", "x"},
                             {"LINK/sub/escaped.txt", "x"},
                             {"file.txt", "new"},
                             {"good.txt", "g"}}))
                .outcome,
            ExtractionOutcome::kWriteFailed);
  EXPECT_EQ(TreeOf(temp.root() / "sandbox" / "outside"), (Tree{{"target.txt", "keep"}}));
  EXPECT_FALSE(fs::is_symlink(temp.root() / "sandbox" / "dest" / "file.txt"));
  EXPECT_EQ(temp.ReadFile("sandbox/dest/file.txt"), "new");
  EXPECT_EQ(temp.ReadFile("sandbox/dest/good.txt"), "g");
}

TEST_F(ArchiveExtractionTest, FileAndFolderOfOneNameDoNotDisturbEachOther) {
  temp.MakeFolder("sandbox/dest/taken");
  EXPECT_EQ(Extract(MakeZip({{"taken", "a file where a folder stands"},
                             {"file", "f"},
                             {"file/below.txt", "a file below a file"},
                             {"good.txt", "g"}}))
                .outcome,
            ExtractionOutcome::kWriteFailed);
  ExpectOnly({{"taken/", ""}, {"file", "f"}, {"good.txt", "g"}});
}

// ---- What the result tells ----

ExtractionResult About(ExtractionOutcome outcome, const std::wstring& entry) {
  ExtractionResult result;
  result.outcome = outcome;
  result.entry = entry;
  return result;
}

ExtractionResult Unreadable(const std::wstring& entry, std::uint16_t method, bool encrypted = false) {
  ExtractionResult result = About(ExtractionOutcome::kUnreadableEntry, entry);
  result.method = method;
  result.encrypted = encrypted;
  return result;
}

ExtractionResult TooLong(const std::wstring& entry) {
  ExtractionResult result = About(ExtractionOutcome::kUnsafeEntry, entry);
  result.pathTooLong = true;
  return result;
}

// The first entry left out is named, with what is wrong with it.
TEST_F(ArchiveExtractionTest, TheResultNamesTheFirstFaultyEntry) {
  const std::string room(259 - Utf16Length(temp.Path(kDestination)) - 1, 'f');
  const RawZipEntry good = Entry("Mod/good.txt", "good");
  const auto encrypted = [](RawZipEntry& e) { e.encrypted = true; };
  const struct {
    const char* label;
    std::vector<RawZipEntry> entries;
    ExtractionResult expected;
  } cases[] = {
      {"damaged",
       {good, With(Entry("Mod/a.txt", "a"), [](RawZipEntry& e) { e.crc = 1; })},
       About(ExtractionOutcome::kDamagedEntry, L"Mod/a.txt")},
      {"LZMA", {Entry("Mod/lzma.bin", "x", 14), good}, Unreadable(L"Mod/lzma.bin", 14)},
      {"encrypted, by a method of its own",
       {With(Entry("Mod/aes.bin", "x", 99), encrypted), good},
       Unreadable(L"Mod/aes.bin", 99, true)},
      {"encrypted", {With(Entry("Mod/zip.bin", "x", 0), encrypted)}, Unreadable(L"Mod/zip.bin", 0, true)},
      {"climbs out",
       {good, Entry("Mod/../../up.txt", "x")},
       About(ExtractionOutcome::kUnsafeEntry, L"Mod/../../up.txt")},
      {"too long a path",
       {Entry(room + "/a.txt", "x"), good},
       TooLong(std::wstring(room.begin(), room.end()) + L"/a.txt")},
      {"not UTF-8 though flagged so, shown as code page 437",
       {With(Entry("\xff\xfe.txt", "x"), [](RawZipEntry& e) { e.utf8Flag = true; })},
       About(ExtractionOutcome::kUnsafeEntry, L"\u00A0\u25A0.txt")},
      {"the first of two faults",
       {Entry("Mod/bzip2.bin", "x", 12), Entry("Mod/lzma.bin", "x", 14)},
       Unreadable(L"Mod/bzip2.bin", 12)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const ExtractionResult result = Extract(MakeRawZip(c.entries));
    EXPECT_EQ(result.outcome, c.expected.outcome);
    EXPECT_EQ(result.entry, c.expected.entry);
    EXPECT_EQ(result.pathTooLong, c.expected.pathTooLong);
    EXPECT_EQ(result.encrypted, c.expected.encrypted);
    if (result.outcome == ExtractionOutcome::kUnreadableEntry) {
      EXPECT_EQ(result.method, c.expected.method);
    }
  }
}

TEST_F(ArchiveExtractionTest, AWholeExtractionNamesNoEntry) {
  const ExtractionResult result = Extract(MakeZip({{"Mod/a.txt", "a"}}));
  EXPECT_EQ(result.outcome, ExtractionOutcome::kWhole);
  EXPECT_EQ(result.entry, L"");
}

// ---- A disk that is full or fills up ----

TEST_F(ArchiveExtractionTest, AnArchiveLargerThanTheFreeSpaceIsRefusedBeforeWriting) {
  const std::string archive = MakeZip({{"Mod/", "", true}, {"Mod/a.bin", Text(6000)}, {"Mod/b.bin", Text(4000)}});
  {
    ScopedExtractionFaults nearlyFull({/*freeSpace=*/9999, {}, {}});
    const ExtractionResult result = Extract(archive);
    EXPECT_EQ(result.outcome, ExtractionOutcome::kNoSpace);
    EXPECT_EQ(result.requiredBytes, 10000u);
    EXPECT_EQ(result.freeBytes, 9999u);
    EXPECT_EQ(result.entry, L"");
    ExpectOnly({});
  }
  ScopedExtractionFaults justEnough({/*freeSpace=*/10000, {}, {}});
  EXPECT_EQ(Extract(archive).outcome, ExtractionOutcome::kWhole);
  EXPECT_EQ(Destination().size(), 3u);
}

// Every file that could not be written in full is gone; the ones before it stay.
TEST_F(ArchiveExtractionTest, ADiskThatFillsUpLeavesNoPartialFile) {
  const std::string archive = MakeZip({{"a.bin", Text(3000)}, {"b.bin", Noise(300 * 1024)}, {"c.bin", "c"}});
  const struct {
    const char* label;
    ExtractionFaults faults;
    Tree expected;
    ExtractionOutcome outcome;  // the volume filled up, or a file failed otherwise
  } cases[] = {
      {"the disk fills midway through a file",
       {{}, /*writableBytes=*/100 * 1024, {}},
       {{"a.bin", Text(3000)}},
       ExtractionOutcome::kDiskFull},
      {"files cannot be completed",
       {{}, {}, /*committableFiles=*/1},
       {{"a.bin", Text(3000)}},
       ExtractionOutcome::kWriteFailed},
      {"the disk is full", {{}, /*writableBytes=*/0, {}}, {}, ExtractionOutcome::kDiskFull},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TempFolder fresh;
    fresh.MakeFolder("dest");
    fresh.WriteFile(kArchive, archive);
    ScopedExtractionFaults faults(c.faults);
    const ExtractionResult result = ExtractArchive(fresh.Path(kArchive), fresh.Path("dest"));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.entry, c.expected.empty() ? L"a.bin" : L"b.bin");
    EXPECT_EQ(TreeOf(fresh.root() / "dest"), c.expected);
  }
}

// ---- Several workers ----

// What stands in a destination, a file's content or "" for a folder (a
// path ending in "/"), before or after an extraction.
Tree ExtractedWith(unsigned workers, const std::string& archive, const Tree& before,
                   ExtractionResult& result) {
  TempFolder fresh;
  fresh.MakeFolder("dest");
  for (const auto& [path, content] : before) {
    if (path.back() == '/') {
      fresh.MakeFolder("dest/" + path);
    } else {
      fresh.WriteFile("dest/" + path, content);
    }
  }
  fresh.WriteFile(kArchive, archive);
  result = ExtractArchive(fresh.Path(kArchive), fresh.Path("dest"), {}, workers);
  return TreeOf(fresh.root() / "dest");
}

struct SideBySideCase {
  std::string label;
  std::string archive;
  Tree before;
};

// Many entries in a few folders, big and small, with faults at `faulty`:
// each one a wrong CRC, a big entry's when it is even. Entry i goes into
// folder `folderOf(i)`.
template <typename FolderOf>
std::string ManyEntries(const std::vector<std::size_t>& faulty, FolderOf folderOf) {
  std::vector<RawZipEntry> entries;
  for (std::size_t i = 0; i < 40; ++i) {
    const bool big = i % 4 == 0;
    RawZipEntry entry = Entry("Mod/part" + std::to_string(folderOf(i)) + "/file" + std::to_string(i) + ".bin",
                              big ? Noise(300 * 1024 + i) : Text(100 + 50 * i), big ? 0 : 8);
    if (std::find(faulty.begin(), faulty.end(), i) != faulty.end()) entry.crc = 1;
    entries.push_back(entry);
  }
  return MakeRawZip(entries);
}

// Consecutive entries alternating between three folders: no two side by side share one.
std::string ScatteredFaults(const std::vector<std::size_t>& faulty) {
  return ManyEntries(faulty, [](std::size_t i) { return i % 3; });
}

// Ten consecutive entries a folder, which workers take several at a time.
std::string FaultsInFolderRuns(const std::vector<std::size_t>& faulty) {
  return ManyEntries(faulty, [](std::size_t i) { return i / 10; });
}

// The archives of the tests above, and ones made for several workers: any
// number of them writes the same files and gives the same result as one.
TEST_F(ArchiveExtractionTest, SeveralWorkersGiveTheResultOfOne) {
  std::vector<SideBySideCase> cases;
  for (const DamageCase& c : DamagedArchives())
    cases.push_back({c.label, MakeRawZip(c.entries), {{"keep.txt", "kept"}}});
  const auto link = [](RawZipEntry& e) {
    e.versionMadeBy = 0x031E;  // Unix
    e.externalAttributes = 0120777u << 16;
  };
  const std::string tooLong = std::string(200, 'f') + "/" + std::string(200, 'g');  // below any destination
  cases.push_back({"hostile names", MakeRawZip(HostileEntries()), {}});
  cases.push_back(
      {"links", MakeRawZip({With(Entry("link", "../escaped.txt", 0), link), Entry("good.txt", "g")}), {}});
  cases.push_back(
      {"unreadable, then too long a path",
       MakeRawZip({Entry("Mod/good.txt", "g"), Entry("Mod/lzma.bin", "x", 14),
                   With(Entry("Mod/aes.bin", "x", 99), [](RawZipEntry& e) { e.encrypted = true; }),
                   Entry(tooLong, "x")}),
       {}});
  cases.push_back({"file and folder of one name",
                   MakeZip({{"taken", "a file where a folder stands"},
                            {"file", "f"},
                            {"file/below.txt", "a file below a file"},
                            {"good.txt", "g"}}),
                   {{"taken/", ""}}});
  cases.push_back({"a folder entry, then a file of its name",
                   MakeZip({{"a/", "", true}, {"b.txt", "b"}, {"A", "file"}, {"c.txt", "c"}}),
                   {}});
  cases.push_back({"a file, then a folder entry of its name",
                   MakeZip({{"a", "file"}, {"b.txt", "b"}, {"A/", "", true}, {"c.txt", "c"}}),
                   {}});
  cases.push_back({"a file, then a file below its name",
                   MakeZip({{"Mod/a", "file"}, {"Mod/b.txt", "b"}, {"mod/A/x.txt", "x"}, {"Mod/c.txt", "c"}}),
                   {}});
  cases.push_back({"names equal without regard to case, far apart",
                   MakeZip({{"Mod/Dup.txt", Text(200 * 1024)},
                            {"Mod/a.txt", "a"},
                            {"MOD/DUP.TXT", "second"},
                            {"Mod/b.txt", Text(300 * 1024)},
                            {"mod/dup.txt", "third"},
                            {"Mod/c.txt", "c"}}),
                   {{"Mod/dup.TXT", "before"}}});
  cases.push_back({"a late fault met first", ScatteredFaults({4, 29}), {}});
  cases.push_back({"faults of small entries only", ScatteredFaults({13, 38}), {}});
  cases.push_back({"no fault", ScatteredFaults({}), {{"Mod/part0/file0.bin", "old"}}});
  cases.push_back({"faults amid one folder's run of files", FaultsInFolderRuns({27, 13, 14}), {}});
  cases.push_back({"a run of files without fault", FaultsInFolderRuns({}), {{"Mod/part1/file12.bin", "old"}}});
  for (const SideBySideCase& c : cases) {
    SCOPED_TRACE(c.label);
    ExtractionResult one;
    const Tree byOne = ExtractedWith(1, c.archive, c.before, one);
    for (int round = 0; round < 3; ++round) {
      ExtractionResult several;
      EXPECT_EQ(ExtractedWith(4, c.archive, c.before, several), byOne);
      EXPECT_EQ(several.outcome, one.outcome);
      EXPECT_EQ(several.entry, one.entry);
      EXPECT_EQ(several.encrypted, one.encrypted);
      EXPECT_EQ(several.method, one.method);
      EXPECT_EQ(several.pathTooLong, one.pathTooLong);
    }
  }
}

// The faults the table above must name, for its archives made here.
TEST_F(ArchiveExtractionTest, TheFirstFaultInTheArchivesOrderIsNamedWhateverWorkerMetIt) {
  ExtractionResult result;
  ExtractedWith(4, ScatteredFaults({13, 4, 29}), {}, result);
  EXPECT_EQ(result.outcome, ExtractionOutcome::kDamagedEntry);
  EXPECT_EQ(result.entry, L"Mod/part1/file4.bin");
  const Tree tree =
      ExtractedWith(4, MakeZip({{"Mod/Dup.txt", Text(200 * 1024)}, {"MOD/DUP.TXT", "second"}}), {}, result);
  ASSERT_EQ(tree.size(), 2u) << ::testing::PrintToString(tree);
  EXPECT_EQ(std::next(tree.begin())->second, "second");
}

// No worker at all is taken for one, and more than the most for the most.
TEST_F(ArchiveExtractionTest, AnyWorkerCountIsTakenWithinItsBounds) {
  EXPECT_GE(DefaultExtractionWorkers(), 1u);
  EXPECT_LE(DefaultExtractionWorkers(), SystemLinuxHost().UnderWine() ? 4u : 16u);
  const std::string archive = ScatteredFaults({9});
  ExtractionResult byOne;
  const Tree tree = ExtractedWith(1, archive, {}, byOne);
  for (const unsigned workers : {0u, 16u, 1000u}) {
    SCOPED_TRACE(workers);
    ExtractionResult result;
    EXPECT_EQ(ExtractedWith(workers, archive, {}, result), tree);
    EXPECT_EQ(result.outcome, ExtractionOutcome::kDamagedEntry);
    EXPECT_EQ(result.entry, byOne.entry);
  }
}

// 24 files: `folderOf(i)` is file i's folder, `dataOf(i)` its content.
template <typename FolderOf, typename DataOf>
std::vector<ZipEntry> Files(FolderOf folderOf, DataOf dataOf) {
  std::vector<ZipEntry> entries;
  for (int i = 0; i < 24; ++i) {
    entries.push_back({"Mod/part" + std::to_string(folderOf(i)) + "/file" + std::to_string(i) + ".bin", dataOf(i)});
  }
  return entries;
}

// Wherever the caller stops, every file in the destination is whole: as
// the archive holds it, or as it stood before. Large files alternating
// between folders, and runs of small files in each folder, which a worker
// takes together.
TEST_F(ArchiveExtractionTest, AStopAnywhereLeavesNoPartialFile) {
  const std::vector<ZipEntry> largeAlternating = Files(
      [](int i) { return i % 3; }, [](int i) { return i % 3 == 0 ? Noise(300 * 1024 + i) : Text(700 * 1024 + i); });
  const std::vector<ZipEntry> smallInRuns = Files(
      [](int i) { return i / 8; }, [](int i) { return i % 3 == 0 ? Noise(6 * 1024 + i) : Text(9 * 1024 + i); });
  const Tree before{
      {"Mod/part0/file0.bin", "old"}, {"Mod/part1/file4.bin", "old"}, {"Mod/part2/file8.bin", "old"}};
  std::mt19937 random(41);
  for (const std::vector<ZipEntry>& entries : {largeAlternating, smallInRuns}) {
    Tree whole;
    for (const ZipEntry& entry : entries) whole[entry.name] = entry.data;
    const std::string archive = MakeZip(entries);
    for (int round = 0; round < 10; ++round) {
      const std::size_t stopAt = std::uniform_int_distribution<std::size_t>(1, entries.size() + 1)(random);
      SCOPED_TRACE(stopAt);
      TempFolder fresh;
      for (const auto& [path, content] : before) fresh.WriteFile("dest/" + path, content);
      fresh.WriteFile(kArchive, archive);
      std::size_t calls = 0;
      const ExtractionResult result = ExtractArchive(
          fresh.Path(kArchive), fresh.Path("dest"),
          [&](std::uint64_t, std::uint64_t) { return ++calls < stopAt; }, 4);
      EXPECT_EQ(result.outcome, ExtractionOutcome::kStopped);
      for (const auto& [path, content] : TreeOf(fresh.root() / "dest")) {
        if (path.back() == '/') continue;
        const auto archived = whole.find(path);
        const auto stood = before.find(path);
        EXPECT_TRUE((archived != whole.end() && content == archived->second) ||
                    (stood != before.end() && content == stood->second))
            << path << ", " << content.size() << " bytes";
      }
    }
  }
}

}  // namespace
}  // namespace tolvane
