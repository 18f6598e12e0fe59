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

// Documents as another provider gave it once, when this was made: one
// operation's paths all start from one lookup (each can cost half a
// millisecond under Wine). The others are still asked afresh.
class DocumentsLookedUpOnce final : public KnownFolders {
 public:
  explicit DocumentsLookedUpOnce(const KnownFolders& folders) : folders_(folders), documents_(folders.Documents()) {}
  std::optional<std::wstring> Documents() const override { return documents_; }
  std::optional<std::wstring> Downloads() const override { return folders_.Downloads(); }
  std::optional<std::wstring> LocalAppData() const override { return folders_.LocalAppData(); }

 private:
  const KnownFolders& folders_;
  std::optional<std::wstring> documents_;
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
