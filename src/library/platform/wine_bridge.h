#pragma once

// Win32 only: what Wine offers a Windows program about the Linux system it
// runs on. Every call fails (false, nullopt) on Windows itself.

#include <optional>
#include <string>

namespace tolvane::wine {

// True when this Windows program runs under Wine.
bool UnderWine();

// Wine's conversions between Windows and Linux paths. A Linux path is
// UTF-8; a Windows path names it through the drive that maps the Linux root
// (usually Z:), or in Wine's \\?\unix\ form where none does.
std::optional<std::string> UnixPath(const std::wstring& dosPath);
std::optional<std::wstring> DosPath(const std::string& unixPath);

// The Linux user's home folder as a Windows path ("Z:\home\NAME"), from the
// WINEHOMEDIR that Wine hands its programs in the place of HOME.
std::optional<std::wstring> HomeFolder();

// An environment variable of this process; nullopt when it is not set.
std::optional<std::wstring> EnvironmentVariable(const wchar_t* name);

}  // namespace tolvane::wine
