#pragma once

// What long work (an install, a switch of many mods, applying a set) tells
// while it runs, and how the player stops it. Work may run on a thread of
// its own: a monitor takes its calls there.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvane {

class WorkMonitor {
 public:
  virtual ~WorkMonitor() = default;
  // Whether the player asked to stop. Asked between entries, archives and
  // mods; a stop never interrupts a move.
  virtual bool StopRequested() const = 0;
  // Item `number` of `count` (counted from 1) begins: an archive, or a
  // whole batch of moves. `label` names it as the work's messages do.
  virtual void ItemBegun(const std::wstring& label, std::size_t number, std::size_t count) = 0;
  // Of the item begun last, `done` of `total` units (bytes, mods) are done.
  virtual void Advanced(std::uint64_t done, std::uint64_t total) = 0;
};

// For work that nobody follows or stops.
class UnmonitoredWork final : public WorkMonitor {
 public:
  bool StopRequested() const override { return false; }
  void ItemBegun(const std::wstring&, std::size_t, std::size_t) override {}
  void Advanced(std::uint64_t, std::uint64_t) override {}
};

}  // namespace tolvane
