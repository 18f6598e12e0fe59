#pragma once

// Win32 under Wine only: Linux commands run from a test, for what a Windows
// program cannot make (a tmpfs, a symbolic link).

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace tolvane::testing {

// The Linux path of a file or folder; nullopt when not under Wine.
std::optional<std::string> UnixPathOf(const std::filesystem::path& path);

// A word for the shell, in single quotes.
std::string ShellQuoted(const std::string& word);

// Runs `command` with /bin/sh and returns its exit status and error output;
// nullopt when it could not be started or gave no status within the bound.
std::optional<std::pair<int, std::string>> RunShell(const std::string& command);

}  // namespace tolvane::testing
