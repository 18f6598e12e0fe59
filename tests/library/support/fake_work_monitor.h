#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "library/work_monitor.h"

namespace tolvane::testing {

// Follows long work as the progress row does, and stops it where a test says.
class FakeWorkMonitor final : public WorkMonitor {
 public:
  // The poll of StopRequested (counted from 1) from which a stop is asked
  // for; nullopt: never.
  std::optional<int> stopFromPoll;
  mutable int polls = 0;
  std::vector<std::wstring> itemsBegun;  // "LABEL n/m"
  std::vector<std::pair<std::uint64_t, std::uint64_t>> advances;

  bool StopRequested() const override {
    ++polls;
    return stopFromPoll && polls >= *stopFromPoll;
  }
  void ItemBegun(const std::wstring& label, std::size_t number, std::size_t count) override {
    itemsBegun.push_back(label + L" " + std::to_wstring(number) + L"/" + std::to_wstring(count));
  }
  void Advanced(std::uint64_t done, std::uint64_t total) override { advances.emplace_back(done, total); }
};

}  // namespace tolvane::testing
