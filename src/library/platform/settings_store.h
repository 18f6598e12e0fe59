#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Named strings that the program keeps for the user between runs. Names are
// the program's own constants. A failed call changes nothing.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The value kept under the name; nullopt when there is none or it cannot
  // be read as a string.
  virtual std::optional<std::wstring> Read(std::wstring_view name) const = 0;
  // Keeps the value under the name, in the place of any earlier one.
  virtual bool Write(std::wstring_view name, const std::wstring& value) = 0;
  // Forgets the value; true when none is kept afterwards.
  virtual bool Remove(std::wstring_view name) = 0;
};

// The program's place for them: HKEY_CURRENT_USER\Software\Tolvane.
inline constexpr std::wstring_view kTolvaneSettingsPlace = L"Software\\Tolvane";

// The system's store at `place`. Win32: the registry key of that path below
// HKEY_CURRENT_USER, made on the first write, one REG_SZ value per name
// (removing the key forgets everything). POSIX, a stand-in for tests: the
// folder at that path, which must exist, one UTF-8 file per name, each
// replaced whole.
class SystemSettingsStore final : public SettingsStore {
 public:
  explicit SystemSettingsStore(std::wstring place = std::wstring(kTolvaneSettingsPlace))
      : place_(std::move(place)) {}
  std::optional<std::wstring> Read(std::wstring_view name) const override;
  bool Write(std::wstring_view name, const std::wstring& value) override;
  bool Remove(std::wstring_view name) override;

 private:
  std::wstring place_;
};

}  // namespace tolvane
