#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/readme_reader.h"

namespace tolvane::testing {

struct ReadmeCase {
  std::string label;
  std::optional<std::string> file;  // the bytes of readme.html; none: no file
  std::wstring name;
  std::wstring description;
};

// Reads `file` as a mod's readme.html; no file when it is nullopt.
ModReadmeInfo ReadReadme(const std::optional<std::string>& file);

void ExpectReads(const std::vector<ReadmeCase>& cases);

}  // namespace tolvane::testing
