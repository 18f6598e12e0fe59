#pragma once

// Where Tolvane keeps what it remembers between runs:
// GameFolder\ModSets\.tolvane, beside the mod sets and never among them.

#include <optional>
#include <string>
#include <string_view>

#include "library/platform/file_system.h"

namespace tolvane {

inline constexpr std::wstring_view kModSetsFolder = L"ModSets";
inline constexpr std::wstring_view kStateFolder = L".tolvane";

// GameFolder\ModSets\.tolvane\NAME; nullopt when the path does not fit.
std::optional<std::wstring> StateFilePath(const std::wstring& gameFolder, std::wstring_view name);

// Writes a state file whole or not at all (ReplaceFileWhole), making ModSets
// and .tolvane first where they are missing (GameFolder itself must exist).
FileChange WriteStateFile(const std::wstring& gameFolder, std::wstring_view name, std::string_view bytes);

}  // namespace tolvane
