#pragma once

// Finding a row by typing the start of the name the list shows: letters
// typed within a second of each other form one prefix, a pause starts a new
// one, Backspace takes the last letter back.

#include <cstdint>
#include <optional>
#include <string>

#include "library/mod_catalog.h"

namespace tolvane {

class TypeAhead {
 public:
  static constexpr std::uint64_t kPauseMs = 1000;

  // Whether a prefix is being typed at `nowMs`: a Space then belongs to it
  // rather than switching the current mod.
  bool Typing(std::uint64_t nowMs) const;

  // A character typed at `nowMs` (milliseconds on any steady clock), with
  // `current` the current row: the row the prefix now names, or nullopt
  // when none does (the current row stays) or the character is not for the
  // search (a control character other than Backspace, a Space after a
  // pause). A new prefix looks from the row after the current one, so that
  // typing one letter again moves on to the next such row; a longer prefix
  // looks from the current row on. Either search wraps round.
  std::optional<int> Type(wchar_t typed, std::uint64_t nowMs, int current, const ModCatalog& catalog);

 private:
  std::wstring prefix_;
  std::uint64_t lastMs_ = 0;
};

}  // namespace tolvane
