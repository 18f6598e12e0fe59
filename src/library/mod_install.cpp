#include "library/mod_install.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "library/archive_extraction.h"
#include "library/bounded_path.h"
#include "library/folder_tree.h"
#include "library/game_folder.h"
#include "library/mod_catalog.h"
#include "library/mod_placement.h"
#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr std::wstring_view kActivateQuestion = L"Would you like to activate this mod?";
constexpr std::wstring_view kActivateCaption = L"Should this mod be activated?";
constexpr std::wstring_view kFailureText =
    L"Extraction of this mod appears to have failed.\n\nPlease check this is a valid Orlath mod file.";
constexpr std::wstring_view kFailureCaption = L"No valid mod found";

// How a new mod's root is chosen: asked every time for a single archive,
// asked once and remembered within a pack.
class ActivationChoice {
 public:
  static ActivationChoice AlwaysAsk() { return ActivationChoice(nullptr); }
  static ActivationChoice RememberedIn(int& activateChoice) { return ActivationChoice(&activateChoice); }

  bool Activate(DialogWindow& window) const {
    if (remembered_ != nullptr && *remembered_ != -1) return *remembered_ == 1;
    const bool yes = window.ShowMessage(std::wstring(kActivateQuestion), std::wstring(kActivateCaption),
                                        DialogWindow::kYesNoQuestion) == DialogWindow::kAnswerYes;
    if (remembered_ != nullptr) *remembered_ = yes ? 1 : 0;
    return yes;
  }

 private:
  explicit ActivationChoice(int* remembered) : remembered_(remembered) {}
  int* remembered_;
};

ArchiveDialogRequest ArchiveRequest(const std::wstring& downloads) {
  ArchiveDialogRequest request;
  request.initialFileName = downloads + L"\\";
  request.title = L"Install new mod";
  request.defaultExtension = L"*.zip*";
  request.filter = L"All zips|*.zip||";
  request.flags = ArchiveDialogRequest::kFileMustExist | ArchiveDialogRequest::kHideReadOnly |
                  ArchiveDialogRequest::kExplorer;
  return request;
}

std::optional<ModRoots> InstallRoots(const KnownFolders& folders) {
  const std::optional<std::wstring> active = GamePath(folders, {L"\\", kActiveFolder});
  const std::optional<std::wstring> inactive = GamePath(folders, {L"\\", kInactiveFolder});
  if (!active || !inactive) return std::nullopt;
  return ModRoots{*active, *inactive};
}

// The root that holds an installed copy of the mod: Mods before inactivemods.
std::optional<std::wstring> InstalledRoot(const ModRoots& roots, const std::wstring& name) {
  for (const std::wstring* root : {&roots.active, &roots.inactive}) {
    const std::optional<std::wstring> copy = ChildPath(*root, name);
    if (copy && PathExists(*copy)) return *root;
  }
  return std::nullopt;
}

// A new mod goes into Mods or inactivemods, whichever the user chose; the
// root is created when missing. The double separator is how the install root
// has always been spelled; it names the same folder.
std::optional<std::wstring> NewModTarget(const DialogContext& dialog, const std::wstring& name,
                                         const ActivationChoice& choice) {
  const std::wstring_view rootName = choice.Activate(dialog.window) ? kActiveFolder : kInactiveFolder;
  const std::optional<std::wstring> root = GamePath(dialog.folders, {L"\\", L"\\", rootName});
  if (!root) return std::nullopt;
  CreateFolder(*root);
  return ChildPath(*root, name);
}

// Puts the staged mod folder `source` in place: over an installed copy in
// Mods, else over one in inactivemods, else where the user chooses. False
// when it was not placed: a name whose paths would not fit, a file standing
// at the name (it stays: it is no mod), or a move that failed.
bool PlaceMod(const DialogContext& dialog, const std::wstring& source, const std::wstring& name,
              const ActivationChoice& choice) {
  const std::optional<ModRoots> roots = InstallRoots(dialog.folders);
  if (!roots || !ChildPath(roots->active, name)) return false;
  if (const std::optional<std::wstring> installedRoot = InstalledRoot(*roots, name)) {
    return IsFolder(*ChildPath(*installedRoot, name)) &&
           ReplaceInstalledCopy(source, *installedRoot, name, *roots, MoveWithoutReplacing);
  }
  const std::optional<std::wstring> target = NewModTarget(dialog, name, choice);
  return target && MoveWithoutReplacing(source, *target);
}

void RemoveIfPresent(const std::wstring& folder) {
  if (PathExists(folder)) DeleteFolderTree(folder);
}

// Empties the staging folder and extracts the archive into it; true when
// every entry was written. What the folder kept (a read-only file) would be
// taken for part of the archive, so nothing is extracted beside it.
bool ExtractInto(const std::wstring& stagingFolder, const std::wstring& archive) {
  RemoveIfPresent(stagingFolder);
  CreateFolder(stagingFolder);
  return ListFolder(stagingFolder).empty() &&
         ExtractArchive(archive, stagingFolder) == ExtractionOutcome::kWhole;
}

// Places the first mod folder found in `stagingFolder`. A staged folder that
// was not moved away is removed.
ArchiveInstall PlaceStagedMod(const DialogContext& dialog, const std::wstring& stagingFolder,
                              const ActivationChoice& choice) {
  const std::wstring name = FindFirstSubfolder(stagingFolder);
  if (name.empty()) return ArchiveInstall::kNoModFolder;
  const std::wstring source = stagingFolder + L"\\" + name;
  const bool placed = PlaceMod(dialog, source, name, choice);
  RemoveIfPresent(source);
  return placed ? ArchiveInstall::kPlaced : ArchiveInstall::kFailed;
}

bool IsZipName(const std::wstring& name) {
  constexpr std::wstring_view kZip = L".zip";
  return name.size() >= kZip.size() &&
         EqualIgnoringCase(std::wstring_view(name).substr(name.size() - kZip.size()), kZip);
}

// Archive tools of other systems store their metadata beside the mod folder.
bool IsArchiveMetadata(const std::wstring& name) { return EqualIgnoringCase(name, L"__MACOSX"); }

// A folder's entries in the order NTFS lists them, whatever the file
// system's own order; names that differ only in case keep a fixed order too.
std::vector<FolderEntry> ListInNtfsOrder(const std::wstring& folder) {
  std::vector<FolderEntry> entries = ListFolder(folder);
  std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
    const int order = CompareAsNtfs(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return entries;
}

void ShowFailure(DialogWindow& window) {
  window.ShowMessage(std::wstring(kFailureText), std::wstring(kFailureCaption), DialogWindow::kOkError);
}

// An archive without a mod folder is a pack: each .zip at its top level is
// installed by itself, with one activation question for the whole pack.
// True when it held archives, at least one of them a mod, and every mod
// that an archive held was placed.
bool InstallPack(const DialogContext& dialog, const std::wstring& stagingFolder, int& activateChoice) {
  activateChoice = -1;
  bool listedAny = false;
  bool heldAny = false;
  bool failedAny = false;
  for (const FolderEntry& entry : ListInNtfsOrder(stagingFolder)) {
    if (!IsZipName(entry.name)) continue;
    listedAny = true;
    if (entry.isFolder) continue;
    const std::optional<std::wstring> archive = ChildPath(stagingFolder, entry.name);
    const ArchiveInstall result =
        archive ? InstallNestedArchive(dialog, *archive, activateChoice) : ArchiveInstall::kFailed;
    heldAny |= result != ArchiveInstall::kNoModFolder;
    failedAny |= result == ArchiveInstall::kFailed;
  }
  RemoveIfPresent(stagingFolder);
  return listedAny && heldAny && !failedAny;
}

// The picked archive, extracted whole: its mod, or the mods of its pack.
bool InstallStaged(const DialogContext& dialog, const std::wstring& stagingFolder, int& activateChoice) {
  switch (PlaceStagedMod(dialog, stagingFolder, ActivationChoice::AlwaysAsk())) {
    case ArchiveInstall::kPlaced:
      return true;
    case ArchiveInstall::kFailed:
      return false;
    case ArchiveInstall::kNoModFolder:
      break;
  }
  return InstallPack(dialog, stagingFolder, activateChoice);
}

// Without a resolvable GameFolder nothing is staged: the archive then
// counts as one that did not extract.
void InstallChosenArchive(const DialogContext& dialog, const std::wstring& archive, int& curSel,
                          int& activateChoice) {
  const std::optional<std::wstring> staging = GamePath(dialog.folders, {L"\\", kStagingFolder});
  const bool whole = staging && ExtractInto(*staging, archive);
  dialog.window.Enable(false);
  if (!whole || !InstallStaged(dialog, *staging, activateChoice)) {
    if (staging) RemoveIfPresent(*staging);
    ShowFailure(dialog.window);
  }
  RefreshModList(dialog, curSel);
  dialog.window.Enable(true);
}

}  // namespace

void InstallNewMod(const DialogContext& dialog, int& curSel, int& activateChoice) {
  const std::optional<std::wstring> downloads = dialog.folders.Downloads();
  const std::optional<std::wstring> archive =
      downloads ? dialog.window.ChooseArchive(ArchiveRequest(*downloads)) : std::nullopt;
  if (archive) InstallChosenArchive(dialog, *archive, curSel, activateChoice);
  dialog.modList.Invalidate(true);
}

ArchiveInstall InstallNestedArchive(const DialogContext& dialog, std::wstring archivePath, int& activateChoice) {
  const std::optional<std::wstring> staging = GamePath(dialog.folders, {L"\\", kNestedStagingFolder});
  if (!staging) return ArchiveInstall::kFailed;
  if (!ExtractInto(*staging, archivePath)) {
    RemoveIfPresent(*staging);
    return ArchiveInstall::kFailed;
  }
  const ArchiveInstall result = PlaceStagedMod(dialog, *staging, ActivationChoice::RememberedIn(activateChoice));
  if (result == ArchiveInstall::kNoModFolder) RemoveIfPresent(*staging);
  return result;
}

std::wstring FindFirstSubfolder(std::wstring folderPath) {
  for (const FolderEntry& entry : ListInNtfsOrder(folderPath)) {
    if (entry.isFolder && entry.name[0] != L'.' && !IsArchiveMetadata(entry.name)) return entry.name;
  }
  return {};
}

}  // namespace tolvane
