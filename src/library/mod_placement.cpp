#include "library/mod_placement.h"

#include <optional>

#include "library/bounded_path.h"
#include "library/game_folder.h"
#include "library/install_causes.h"
#include "library/mod_catalog.h"
#include "library/platform/file_system.h"
#include "library/platform/recycle_bin.h"
#include "library/readme_reader.h"
#include "library/update_record.h"
#include "library/zip/entry_name.h"

namespace tolvane {
namespace {

constexpr int kSetAsideAttempts = 100;

// A name free in both roots, so that the catalog, which hides an inactive
// mod whose name stands in Mods, lists the set-aside copy.
std::optional<std::wstring> SetAsidePath(const ModRoots& roots, const std::wstring& name) {
  for (int attempt = 1; attempt <= kSetAsideAttempts; ++attempt) {
    const std::wstring suffix = attempt == 1 ? L" (previous)" : L" (previous " + std::to_wstring(attempt) + L")";
    const std::optional<std::wstring> aside = ChildPath(roots.inactive, name + suffix);
    const std::optional<std::wstring> inActive = ChildPath(roots.active, name + suffix);
    if (!aside || !inActive) return std::nullopt;
    if (!PathExists(*aside) && !PathExists(*inActive)) return aside;
  }
  return std::nullopt;
}

std::optional<ModRoots> InstallRoots(const GameFolderInUse& game) {
  const std::optional<std::wstring> active = ModRootPath(game, kModActive);
  const std::optional<std::wstring> inactive = ModRootPath(game, kModInactive);
  const std::optional<std::wstring> folder = game.Folder();
  if (!active || !inactive || !folder) return std::nullopt;
  return ModRoots{*active, *inactive, *folder};
}

// The root that holds an installed copy of the mod: Mods before inactivemods.
std::optional<std::wstring> InstalledRoot(const ModRoots& roots, const std::wstring& name) {
  for (const std::wstring* root : {&roots.active, &roots.inactive}) {
    const std::optional<std::wstring> copy = ChildPath(*root, name);
    if (copy && PathExists(*copy)) return *root;
  }
  return std::nullopt;
}

// Mod names are folder names that the catalog lists: a name that Windows
// can hold unchanged, not hidden by a leading dot.
bool IsUsableModName(const std::wstring& name) { return zip::IsPortableName(name) && name[0] != L'.'; }

Placement ReplaceCopy(const std::wstring& source, const std::wstring& installedRoot, const std::wstring& name,
                      const ModRoots& roots) {
  const std::wstring installed = *ChildPath(installedRoot, name);
  if (!IsFolder(installed)) return {ArchiveFailure{FileInTheWayCause(installed)}, {}};
  const ReplaceResult result = ReplaceInstalledCopy(source, installedRoot, name, roots, MoveWithoutReplacing);
  switch (result.outcome) {
    case Replacement::kNotRecorded:
      return {ArchiveFailure{NotRecordedCause(roots.recordFolder)}, {}};
    case Replacement::kNotSetAside:
      return {ArchiveFailure{NotSetAsideCause(installedRoot)}, {}};
    case Replacement::kNotMovedIn:
      return {ArchiveFailure{NotMovedCause(installedRoot)}, {}};
    case Replacement::kReplacedCopyKept:
      return {std::nullopt, CopyKeptCause(result.setAside)};
    case Replacement::kReplaced:
      break;
  }
  return {};
}

// The mod's name as the list will show it: its readme's, else its folder's.
std::wstring ShownName(const std::wstring& source, const std::wstring& name) {
  std::wstring readmeName = ReadModReadme(source).name;
  return readmeName.empty() ? name : readmeName;
}

// A new mod goes into Mods or inactivemods, whichever the user chose; the
// root is created when missing. The double separator is how the install root
// has always been spelled; it names the same folder.
std::optional<std::wstring> PlaceNewMod(const GameFolderInUse& game, MessageBoxOwner& window,
                                        const std::wstring& source, const std::wstring& name,
                                        const ActivationChoice& choice) {
  const std::wstring_view rootName =
      choice.Activate(window, name, ShownName(source, name)) ? kActiveFolder : kInactiveFolder;
  const std::optional<std::wstring> root = game.Path({L"\\", L"\\", rootName});
  if (!root) return PathTooLongCause(kGameFolderTail, rootName);
  CreateFolder(*root);
  if (PathExists(*root) && !IsFolder(*root)) return FileInTheWayCause(*root);
  const std::optional<std::wstring> target = ChildPath(*root, name);
  if (!target) return PathTooLongCause(*root, name);
  if (!MoveWithoutReplacing(source, *target)) return NotMovedCause(*root);
  return std::nullopt;
}

// The record of an update, where the roots keep one.
bool NoteUpdate(const ModRoots& roots, const UpdateRecord& record) {
  return roots.recordFolder.empty() || WriteUpdateRecord(roots.recordFolder, record);
}

// The update's end: its record goes. Never on unwinding: a kill leaves the
// record, and so does anything that throws half-way.
ReplaceResult Ended(const ModRoots& roots, ReplaceResult result) {
  if (!roots.recordFolder.empty()) RemoveUpdateRecord(roots.recordFolder);
  return result;
}

}  // namespace

ReplaceResult ReplaceInstalledCopy(const std::wstring& staged, const std::wstring& installedRoot,
                                   const std::wstring& name, const ModRoots& roots, const FolderMove& move) {
  const std::optional<std::wstring> installed = ChildPath(installedRoot, name);
  const std::optional<std::wstring> aside = SetAsidePath(roots, name);
  if (!installed || !aside) return {Replacement::kNotSetAside, {}};
  CreateFolder(roots.inactive);
  if (!NoteUpdate(roots, {name, *installed, *aside, staged, CountEntries(staged)})) {
    return {Replacement::kNotRecorded, {}};
  }
  if (!move(*installed, *aside)) return Ended(roots, {Replacement::kNotSetAside, {}});
  if (move(staged, *installed)) {
    return Ended(
        roots, {MoveToRecycleBin(*aside) ? Replacement::kReplaced : Replacement::kReplacedCopyKept, *aside});
  }
  move(*aside, *installed);
  return Ended(roots, {Replacement::kNotMovedIn, *aside});
}

Placement PlaceMod(const GameFolderInUse& game, MessageBoxOwner& window, const std::wstring& source,
                   const std::wstring& name, const ActivationChoice& choice) {
  if (!IsUsableModName(name)) return {ArchiveFailure{UnusableNameCause(name), true}, {}};
  const std::optional<ModRoots> roots = InstallRoots(game);
  if (!roots) return {ArchiveFailure{PathTooLongCause(kGameFolderTail, kInactiveFolder)}, {}};
  if (!ChildPath(roots->active, name)) return {ArchiveFailure{PathTooLongCause(roots->active, name)}, {}};
  if (const std::optional<std::wstring> installedRoot = InstalledRoot(*roots, name)) {
    return ReplaceCopy(source, *installedRoot, name, *roots);
  }
  const std::optional<std::wstring> failure = PlaceNewMod(game, window, source, name, choice);
  if (failure) return {ArchiveFailure{*failure}, {}};
  return {};
}

}  // namespace tolvane
