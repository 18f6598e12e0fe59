#pragma once

#include <functional>
#include <string>

#include "library/mod_catalog.h"
#include "library/platform/known_folders.h"
#include "library/readme_reader.h"
#include "library/window_seams.h"

namespace tolvane {

// Reads the readme of the mod folder at a path (ReadModReadme).
using ReadmeReader = std::function<ModReadmeInfo(const std::wstring& modFolderPath)>;

// The folders a row named `name` may stand in when no listing tells: its
// paths in both Mods and inactivemods, as they are now.
ListedFolders UnlistedFolders(const KnownFolders& folders, const std::wstring& name);

// The folders a row the list already holds may stand in, from its state:
// an active row's in both roots (a copy of its name may lie in
// inactivemods), an inactive row's in inactivemods only (a rebuild lists no
// inactive row whose name stands in Mods).
ListedFolders RowFolders(const KnownFolders& folders, const ModEntry& row);

// The readme a row's height is measured from: the one of its folder in
// Mods, or, when that gives no name, the one in inactivemods. A measure runs
// while the row is added, before an active row's state is set, so the state
// is not consulted. A folder that `listed` leaves out is not opened: nothing
// could be read there, and under Wine each failed open searches the whole
// root. `read` reads one readme afresh (tests count the opens).
ModReadmeInfo ReadMeasuredReadme(const ListedFolders& listed, const ReadmeReader& read = ReadModReadme);

}  // namespace tolvane
