#pragma once

// What an install tells while it works, and how the player stops it. An
// install may run on a thread of its own: a monitor takes its calls there.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tolvane {

class InstallMonitor {
 public:
  virtual ~InstallMonitor() = default;
  // Whether the player asked to stop. Asked between entries and between
  // archives; a stop never interrupts a move.
  virtual bool StopRequested() const = 0;
  // Archive `number` of `count` (counted from 1) begins: a picked or dropped
  // archive, or one of a pack. `label` names it as the install's messages do.
  virtual void ArchiveBegun(const std::wstring& label, std::size_t number, std::size_t count) = 0;
  // Of the archive being extracted, `written` of `total` bytes are written.
  virtual void BytesWritten(std::uint64_t written, std::uint64_t total) = 0;
  // The install's work on the disk is over: its message and the list's
  // rebuild follow. Nothing of its progress is to be shown any more.
  virtual void WorkEnded() = 0;
};

// For an install that nobody follows or stops.
class UnmonitoredInstall final : public InstallMonitor {
 public:
  bool StopRequested() const override { return false; }
  void ArchiveBegun(const std::wstring&, std::size_t, std::size_t) override {}
  void BytesWritten(std::uint64_t, std::uint64_t) override {}
  void WorkEnded() override {}
};

}  // namespace tolvane
