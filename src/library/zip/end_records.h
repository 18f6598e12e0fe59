#pragma once

#include <cstdint>
#include <optional>

#include "library/platform/file_stream.h"

namespace tolvane::zip {

// Where the central directory lies in the file, found from the end records.
struct DirectoryLocation {
  std::uint64_t start = 0;  // file offset of the first central record
  std::uint64_t size = 0;
  std::uint64_t count = 0;  // entries the end record declares
  // The count is the classic end record's 16-bit field, which writers
  // without ZIP64 keep modulo 65,536 past 65,535 entries.
  bool countWraps = false;
  // Added to every recorded offset: the bytes that stand before the archive
  // when a self-extractor's offsets were not adjusted to them.
  std::uint64_t shift = 0;
};

// nullopt when the file holds no end record that leads to a central
// directory: no ZIP archive, or one cut off at its end.
std::optional<DirectoryLocation> LocateCentralDirectory(const ReadOnlyFile& file);

// For a file in which no central directory was found: whether it is a ZIP
// archive cut short, as an interrupted download leaves one. True when it
// holds an end record whose directory would reach past the file's end, or
// holds none and begins as an archive does (a local header).
bool EndsEarly(const ReadOnlyFile& file);

}  // namespace tolvane::zip
