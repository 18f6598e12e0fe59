/*
 * Runs table cases of readme.html contents through the real reader, each one in a fresh temporary
 * folder.
 */
#include "support/readme_cases.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace tolvane::testing {

// With no file given, the reader sees a mod folder named Ships that has no readme.
ModReadmeInfo ReadReadme(const std::optional<std::string>& file) {
  TempFolder temp;
  temp.MakeFolder("Ships");
  if (file) temp.WriteFile("Ships/readme.html", *file);
  return ReadModReadme(temp.Path("Ships"));
}

void ExpectReads(const std::vector<ReadmeCase>& cases) {
  for (const ReadmeCase& c : cases) {
    SCOPED_TRACE(c.label);
    const ModReadmeInfo info = ReadReadme(c.file);
    EXPECT_EQ(info.name, c.name);
    EXPECT_EQ(info.description, c.description);
  }
}

}  // namespace tolvane::testing
