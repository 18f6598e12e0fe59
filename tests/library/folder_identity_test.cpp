/*
 * Checks that IdentifyFolder gives one identity per folder on disk, however the path is spelled,
 * and that it follows symbolic links to the folder they lead to. A file, a missing path, a link
 * loop and a dangling link give no identity. The tests that need links are skipped where none can
 * be made.
 */
#include "library/platform/folder_identity.h"

#include <gtest/gtest.h>

#include "support/symbolic_link.h"
#include "support/temp_folder.h"

namespace tolvane {
namespace {

TEST(IdentifyFolder, OneFolderWhateverTheSpelling) {
  testing::TempFolder temp;
  temp.MakeFolder("Steam/library");
  temp.MakeFolder("Steam/other");
  temp.WriteFile("Steam/file", "x");
  const std::optional<FolderIdentity> library = IdentifyFolder(temp.Path("Steam/library"));
  ASSERT_TRUE(library.has_value());
  // Upper case, a doubled separator and a trailing separator still give the library's identity,
  // and so does a forward slash on the next line.
  EXPECT_EQ(IdentifyFolder(temp.Path("Steam") + L"\\\\LIBRARY\\"), library);
  EXPECT_EQ(IdentifyFolder(temp.Path("Steam") + L"/Library"), library);
  EXPECT_NE(IdentifyFolder(temp.Path("Steam/other")), library);
  EXPECT_TRUE(IdentifyFolder(temp.Path("Steam/other")).has_value());
  EXPECT_EQ(IdentifyFolder(temp.Path("Steam/file")), std::nullopt);
  EXPECT_EQ(IdentifyFolder(temp.Path("Steam/missing")), std::nullopt);
}

// Linux links, as Steam makes them: under Wine too.
TEST(IdentifyFolder, FollowsLinksToTheFolderTheyLeadTo) {
  testing::TempFolder temp;
  testing::SymbolicLinks links;
  temp.MakeFolder("real");
  // Only this first link decides whether links can be made here at all; once it works, the later
  // links are asserted.
  if (!links.Make("real", temp.root() / "link")) GTEST_SKIP() << "no symbolic links can be made here";
  ASSERT_TRUE(links.Make("link", temp.root() / "link to link"));
  // A link that names itself forms a loop, and the one named "dangling" leads to nothing; both
  // must come back as no identity.
  ASSERT_TRUE(links.Make("loop", temp.root() / "loop"));
  ASSERT_TRUE(links.Make("missing", temp.root() / "dangling"));

  const std::optional<FolderIdentity> real = IdentifyFolder(temp.Path("real"));
  ASSERT_TRUE(real.has_value());
  EXPECT_EQ(IdentifyFolder(temp.Path("link")), real);
  EXPECT_EQ(IdentifyFolder(temp.Path("link to link")), real);
  EXPECT_EQ(IdentifyFolder(temp.Path("loop")), std::nullopt);
  EXPECT_EQ(IdentifyFolder(temp.Path("dangling")), std::nullopt);
}

}  // namespace
}  // namespace tolvane
