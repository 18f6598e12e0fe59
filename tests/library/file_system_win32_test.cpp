// Which reparse points are links. Wine makes no reparse points of the kinds
// that matter (cloud placeholders, deduplicated files, junctions), so the
// rule is checked on the tags that the system would report. Wine shows a
// Linux link to a folder as a reparse point of tag 0 (file_system_test.cpp
// makes real ones).

#include <gtest/gtest.h>

#include "library/platform/win32_reparse.h"

namespace tolvane {
namespace {

TEST(ReparsePoints, OnlyNameSurrogatesAndTagZeroAreLinks) {
  struct Case {
    const char* name;
    DWORD attributes;
    DWORD tag;
    bool isLink;
  };
  constexpr DWORD kFolder = FILE_ATTRIBUTE_DIRECTORY;
  constexpr DWORD kReparse = FILE_ATTRIBUTE_REPARSE_POINT;
  const Case cases[] = {
      {"symbolic link to a file", kReparse, IO_REPARSE_TAG_SYMLINK, true},
      {"symbolic link to a folder", kReparse | kFolder, IO_REPARSE_TAG_SYMLINK, true},
      {"junction", kReparse | kFolder, IO_REPARSE_TAG_MOUNT_POINT, true},
      {"Linux link to a folder, as Wine shows it", kReparse | kFolder, 0, true},
      {"reparse point of tag 0 on a file", kReparse, 0, true},
      {"global reparse link", kReparse | kFolder, IO_REPARSE_TAG_GLOBAL_REPARSE, true},
      {"cloud placeholder folder", kReparse | kFolder, IO_REPARSE_TAG_CLOUD_7, false},
      {"cloud placeholder file", kReparse | FILE_ATTRIBUTE_ARCHIVE, IO_REPARSE_TAG_CLOUD, false},
      {"OneDrive folder", kReparse | kFolder, IO_REPARSE_TAG_ONEDRIVE, false},
      {"file-sync tiered file", kReparse, IO_REPARSE_TAG_STORAGE_SYNC, false},
      {"deduplicated file", kReparse | FILE_ATTRIBUTE_ARCHIVE, IO_REPARSE_TAG_DEDUP, false},
      {"compressed system file", kReparse, IO_REPARSE_TAG_WOF, false},
      {"hierarchical storage", kReparse, IO_REPARSE_TAG_HSM, false},
      {"app execution alias", kReparse, IO_REPARSE_TAG_APPEXECLINK, false},
      {"plain folder", kFolder, 0, false},
      {"no reparse point, whatever the tag field holds", FILE_ATTRIBUTE_NORMAL, IO_REPARSE_TAG_SYMLINK,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(win32::IsLinkEntry(c.attributes, c.tag), c.isLink);
  }
}

}  // namespace
}  // namespace tolvane
