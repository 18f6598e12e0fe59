#pragma once

#include <optional>
#include <string>

namespace tolvane {

// The user's known folders, asked afresh on every call so that a folder the
// user moves while the program runs is followed. Paths carry no trailing
// separator; nullopt when the system cannot tell.
class KnownFolders {
 public:
  virtual ~KnownFolders() = default;
  virtual std::optional<std::wstring> Documents() const = 0;
  virtual std::optional<std::wstring> Downloads() const = 0;
  // Where the program keeps what is its own on this machine (its log).
  virtual std::optional<std::wstring> LocalAppData() const = 0;
};

// What the system says: the shell's known folders on Windows, the home
// folder's Documents, Downloads and .local/share elsewhere.
class SystemKnownFolders final : public KnownFolders {
 public:
  std::optional<std::wstring> Documents() const override;
  std::optional<std::wstring> Downloads() const override;
  std::optional<std::wstring> LocalAppData() const override;
};

}  // namespace tolvane
