#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tolvane {

// A Linux path (as Steam writes it in its files) turned into a path that the
// file system calls (file_system.h) take; nullopt when it has none.
using LinuxPathConverter = std::function<std::optional<std::wstring>(const std::wstring& linuxPath)>;

// What the program knows of the Linux system that it may run on, for the
// search of Steam's Proton prefixes. The window layer owns one provider and
// its tests hand it another home: under Wine, changing WINEHOMEDIR inside a
// process would also move the Trash that Wine has fixed for it.
class LinuxHost {
 public:
  virtual ~LinuxHost() = default;
  // True when the program runs under Wine.
  virtual bool UnderWine() const = 0;
  // The Linux user's home folder as a path for the file system calls;
  // nullopt when there is none to look in.
  virtual std::optional<std::wstring> HomeFolder() const = 0;
  // A Linux path as a path for the file system calls (a LinuxPathConverter).
  virtual std::optional<std::wstring> FileSystemPath(const std::wstring& linuxPath) const = 0;
};

// What the system says. Win32: under Wine when ntdll exports
// wine_get_version; the home from WINEHOMEDIR; Linux paths through
// kernel32's wine_get_dos_file_name; on Windows itself, no home and no
// conversion. POSIX: never under Wine; the home from $HOME; a Linux path is
// already one.
class SystemLinuxHost final : public LinuxHost {
 public:
  bool UnderWine() const override;
  std::optional<std::wstring> HomeFolder() const override;
  std::optional<std::wstring> FileSystemPath(const std::wstring& linuxPath) const override;
};

}  // namespace tolvane
