#include "library/mod_install.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "library/activation_choice.h"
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

constexpr std::wstring_view kFailureText =
    L"Extraction of this mod appears to have failed.\n\nPlease check this is a valid Orlath mod file.";
constexpr std::wstring_view kFailureCaption = L"No valid mod found";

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
         ExtractArchive(archive, stagingFolder).outcome == ExtractionOutcome::kWhole;
}

// Places the first mod folder found in `stagingFolder` and records its name
// in `placed`. A staged folder that was not moved away is removed.
ArchiveInstall PlaceStagedMod(const KnownFolders& folders, DialogWindow& window,
                              const std::wstring& stagingFolder, const ActivationChoice& choice,
                              PlacedMods& placed) {
  const std::wstring name = FindFirstSubfolder(stagingFolder);
  if (name.empty()) return ArchiveInstall::kNoModFolder;
  const std::wstring source = stagingFolder + L"\\" + name;
  const bool moved = PlaceMod(folders, window, source, name, choice);
  RemoveIfPresent(source);
  if (!moved) return ArchiveInstall::kFailed;
  placed.push_back(name);
  return ArchiveInstall::kPlaced;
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

// Where one install keeps the answers to the activation question.
struct ActivationAnswers {
  ActivationChoice single;  // for the new mod of a single-mod archive
  int& pack;                // the answer within a pack
  bool packAsksAfresh;      // whether a pack forgets the answer before its first new mod
};

// An archive without a mod folder is a pack: each .zip at its top level is
// installed by itself, in NTFS order, with one activation question for the
// whole pack. True when it held archives, at least one of them a mod, and
// every mod that an archive held was placed.
bool InstallPack(const KnownFolders& folders, DialogWindow& window, const std::wstring& stagingFolder,
                 const ActivationAnswers& answers, PlacedMods& placed) {
  if (answers.packAsksAfresh) answers.pack = -1;
  bool listedAny = false;
  bool heldAny = false;
  bool failedAny = false;
  for (const FolderEntry& entry : ListInNtfsOrder(stagingFolder)) {
    if (!IsZipName(entry.name)) continue;
    listedAny = true;
    if (entry.isFolder) continue;
    const std::optional<std::wstring> archive = ChildPath(stagingFolder, entry.name);
    const ArchiveInstall result = archive
                                      ? InstallNestedArchive(folders, window, *archive, answers.pack, placed)
                                      : ArchiveInstall::kFailed;
    heldAny |= result != ArchiveInstall::kNoModFolder;
    failedAny |= result == ArchiveInstall::kFailed;
  }
  RemoveIfPresent(stagingFolder);
  return listedAny && heldAny && !failedAny;
}

// The archive, extracted whole into the staging folder: its mod, or the
// mods of its pack.
bool InstallStaged(const KnownFolders& folders, DialogWindow& window, const std::wstring& stagingFolder,
                   const ActivationAnswers& answers, PlacedMods& placed) {
  switch (PlaceStagedMod(folders, window, stagingFolder, answers.single, placed)) {
    case ArchiveInstall::kPlaced:
      return true;
    case ArchiveInstall::kFailed:
      return false;
    case ArchiveInstall::kNoModFolder:
      break;
  }
  return InstallPack(folders, window, stagingFolder, answers, placed);
}

// The one path of an archive, whether picked, dropped or named when the
// program starts: extracted into TempMods and then, with the dialog
// disabled, its mod placed or its pack installed. False when it did not
// install, and what it staged is gone; the caller tells the user. Without a
// resolvable GameFolder nothing is staged: the archive then counts as one
// that did not extract.
bool InstallArchive(const KnownFolders& folders, DialogWindow& window, const std::wstring& archive,
                    const ActivationAnswers& answers, PlacedMods& placed) {
  const std::optional<std::wstring> staging = GamePath(folders, {L"\\", kStagingFolder});
  const bool whole = staging && ExtractInto(*staging, archive);
  window.Enable(false);
  if (whole && InstallStaged(folders, window, *staging, answers, placed)) return true;
  if (staging) RemoveIfPresent(*staging);
  return false;
}

// The dialog shows itself busy while an install works, and idle after it
// however it ends.
class BusyWhileInstalling {
 public:
  explicit BusyWhileInstalling(DialogWindow& window) : window_(window) { window_.SetBusy(true); }
  BusyWhileInstalling(const BusyWhileInstalling&) = delete;
  BusyWhileInstalling& operator=(const BusyWhileInstalling&) = delete;
  ~BusyWhileInstalling() { window_.SetBusy(false); }

 private:
  DialogWindow& window_;
};

// Rebuilds the catalog once the archives are in, showing the first mod
// placed, and gives the dialog back.
void FinishInstall(const DialogContext& dialog, int& curSel, const PlacedMods& placed) {
  if (placed.empty()) {
    RefreshModList(dialog, curSel);
  } else {
    RefreshModList(dialog, curSel, placed.front());
  }
  dialog.window.Enable(true);
}

}  // namespace

void InstallNewMod(const DialogContext& dialog, int& curSel, int& activateChoice) {
  const std::optional<std::wstring> downloads = dialog.folders.Downloads();
  const std::optional<std::wstring> archive =
      downloads ? dialog.window.ChooseArchive(ArchiveRequest(*downloads)) : std::nullopt;
  if (archive) {
    const BusyWhileInstalling busy(dialog.window);
    PlacedMods placed;
    if (!InstallArchive(dialog.folders, dialog.window, *archive,
                        {ActivationChoice::AlwaysAsk(), activateChoice, true}, placed)) {
      ShowFailure(dialog.window);
    }
    FinishInstall(dialog, curSel, placed);
  }
  dialog.modList.Invalidate(true);
}

void InstallArchives(const DialogContext& dialog, const std::vector<std::wstring>& paths, int& curSel) {
  int answer = -1;
  const ActivationAnswers answers{ActivationChoice::RememberedIn(answer), answer, false};
  const BusyWhileInstalling busy(dialog.window);
  dialog.window.Enable(false);
  bool anyArchive = false;
  bool allInstalled = true;
  PlacedMods placed;
  for (const std::wstring& path : paths) {
    if (!IsZipName(path) && PathExists(path)) continue;
    anyArchive = true;
    allInstalled = InstallArchive(dialog.folders, dialog.window, path, answers, placed) && allInstalled;
  }
  if (!anyArchive || !allInstalled) ShowFailure(dialog.window);
  FinishInstall(dialog, curSel, placed);
}

ArchiveInstall InstallNestedArchive(const KnownFolders& folders, DialogWindow& window,
                                    std::wstring archivePath, int& activateChoice, PlacedMods& placed) {
  const std::optional<std::wstring> staging = GamePath(folders, {L"\\", kNestedStagingFolder});
  if (!staging) return ArchiveInstall::kFailed;
  if (!ExtractInto(*staging, archivePath)) {
    RemoveIfPresent(*staging);
    return ArchiveInstall::kFailed;
  }
  const ArchiveInstall result =
      PlaceStagedMod(folders, window, *staging, ActivationChoice::RememberedIn(activateChoice), placed);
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
