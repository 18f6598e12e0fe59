#include "library/mod_install.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "library/activation_choice.h"
#include "library/archive_extraction.h"
#include "library/bounded_path.h"
#include "library/folder_tree.h"
#include "library/game_folder.h"
#include "library/install_causes.h"
#include "library/install_report.h"
#include "library/work_monitor.h"
#include "library/mod_catalog.h"
#include "library/mod_placement.h"
#include "library/platform/file_system.h"
#include "library/unicode.h"
#include "library/update_recovery.h"
#include "library/finish_work.h"

namespace tolvane {
namespace {

constexpr std::wstring_view kZipExtension = L".zip";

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

// Empties the staging folder and extracts the archive into it: nullopt when
// every entry was written, else why not (a stop too), and what was staged
// is gone. What the folder kept (a read-only file) would be taken for part
// of the archive, so nothing is extracted beside it.
std::optional<ArchiveFailure> ExtractInto(const std::wstring& stagingFolder, const std::wstring& archive,
                                          WorkMonitor& monitor) {
  if (!PathExists(archive)) return ArchiveFailure{NotFoundCause()};
  RemoveIfPresent(stagingFolder);
  CreateFolder(stagingFolder);
  if (PathExists(stagingFolder) && !IsFolder(stagingFolder))
    return ArchiveFailure{FileInTheWayCause(stagingFolder)};
  if (!ListFolder(stagingFolder).empty()) return ArchiveFailure{NotEmptiedCause(stagingFolder)};
  const ExtractionResult result =
      ExtractArchive(archive, stagingFolder, [&monitor](std::uint64_t written, std::uint64_t total) {
        monitor.Advanced(written, total);
        return !monitor.StopRequested();
      });
  if (result.outcome == ExtractionOutcome::kWhole) return std::nullopt;
  RemoveIfPresent(stagingFolder);
  return ArchiveFailure{ExtractionCause(result, stagingFolder), IsArchiveFault(result.outcome)};
}

bool IsZipName(std::wstring_view name) {
  return name.size() >= kZipExtension.size() &&
         EqualIgnoringCase(name.substr(name.size() - kZipExtension.size()), kZipExtension);
}

// Archive tools of other systems store their metadata beside the mod folder.
bool IsArchiveMetadata(const std::wstring& name) { return EqualIgnoringCase(name, L"__MACOSX"); }

bool IsModFolder(const FolderEntry& entry) {
  return entry.isFolder && entry.name[0] != L'.' && !IsArchiveMetadata(entry.name);
}

bool IsNestedArchive(const FolderEntry& entry) { return !entry.isFolder && IsZipName(entry.name); }

bool IsReadme(const FolderEntry& entry) {
  return !entry.isFolder && EqualIgnoringCase(entry.name, kReadmeFile);
}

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

// An archive without a top folder: a readme.html at its top level beside
// its folders, or beside no folder and no archive (files and archives
// without a folder make a pack).
bool IsLooseMod(const std::vector<FolderEntry>& topLevel) {
  const auto holds = [&](bool (*kind)(const FolderEntry&)) {
    return std::any_of(topLevel.begin(), topLevel.end(), kind);
  };
  return holds(IsReadme) && (holds(IsModFolder) || !holds(IsNestedArchive));
}

// The archive's file name without ".zip".
std::wstring ArchiveStem(const std::wstring& archive) {
  const std::wstring_view name = PathLeaf(archive);
  return std::wstring(IsZipName(name) ? name.substr(0, name.size() - kZipExtension.size()) : name);
}

struct StagedMod {
  std::wstring source;
  std::wstring name;
  std::size_t folders = 1;  // the mod folders at the archive's top level, of which it is the first
};

// The mod that a staging folder holds: its whole top level for a loose
// archive, else its first mod folder; nullopt when it holds none.
std::optional<StagedMod> FindStagedMod(const std::wstring& stagingFolder, const std::wstring& archive) {
  const std::vector<FolderEntry> topLevel = ListInNtfsOrder(stagingFolder);
  if (IsLooseMod(topLevel)) return StagedMod{stagingFolder, ArchiveStem(archive)};
  const auto folder = std::find_if(topLevel.begin(), topLevel.end(), IsModFolder);
  if (folder == topLevel.end()) return std::nullopt;
  const auto folders = static_cast<std::size_t>(std::count_if(topLevel.begin(), topLevel.end(), IsModFolder));
  return StagedMod{stagingFolder + L"\\" + folder->name, folder->name, folders};
}

// Places the mod that `stagingFolder` holds and records its name in
// `placed`. A staged folder that was not moved away is removed; so is the
// whole staging folder when the player stopped the install before.
ArchiveResult PlaceStagedMod(const GameFolderInUse& game, MessageBoxOwner& window,
                             const std::wstring& stagingFolder, const std::wstring& archive,
                             const ActivationChoice& choice, WorkMonitor& monitor, PlacedMods& placed) {
  const std::optional<StagedMod> mod = FindStagedMod(stagingFolder, archive);
  if (!mod) return {ArchiveInstall::kNoModFolder, {NoModFolderCause(), true}, {}};
  if (monitor.StopRequested()) {
    RemoveIfPresent(stagingFolder);
    return {ArchiveInstall::kStopped, {}, {}};
  }
  const Placement placement = PlaceMod(game, window, mod->source, mod->name, choice);
  RemoveIfPresent(mod->source);
  if (placement.failure) return {ArchiveInstall::kFailed, *placement.failure, {}};
  placed.push_back(mod->name);
  ArchiveResult result{ArchiveInstall::kPlaced, {}, {}};
  if (mod->folders > 1) result.notes.push_back(OtherFoldersNote(mod->folders, mod->name));
  if (!placement.note.empty()) result.notes.push_back(placement.note);
  return result;
}

// Where one install keeps the answers to the activation question.
struct ActivationAnswers {
  ActivationChoice single;  // for the new mod of a single-mod archive
  int& pack;                // the answer within a pack
  bool packAsksAfresh;      // whether a pack forgets the answer before its first new mod
};

// One install, of a picked archive or of a drop: how it asks, and what it
// placed and what not.
struct InstallRun {
  const GameFolderInUse& game;
  MessageBoxOwner& window;
  WorkMonitor& monitor;
  ActivationAnswers answers;
  WorkOutcome report;

  // Whether the player stopped the install: it goes no further, and what
  // failed once the stop was asked for is no failure.
  bool Stopped() const { return monitor.StopRequested(); }
  // Records how one archive went, under `label`.
  void Record(const std::wstring& label, const ArchiveResult& result) {
    if (result.install == ArchiveInstall::kFailed && !Stopped())
      report.failed.push_back({label, result.failure.cause, result.failure.archiveAtFault});
    for (const std::wstring& note : result.notes) report.notes.push_back({label, note});
  }
};

// What an archive of a pack left staged, once the install was stopped.
void RemoveNestedStaging(const GameFolderInUse& game) {
  if (const std::optional<std::wstring> staging = game.Path({L"\\", kNestedStagingFolder})) {
    RemoveIfPresent(*staging);
  }
}

// An archive without a mod is a pack: each .zip at its top level is
// installed by itself, in NTFS order, with one activation question for the
// whole pack. Each archive of it that failed is recorded; one that held no
// mod is passed over, unless none held any.
void InstallPack(InstallRun& run, const std::wstring& stagingFolder, const std::wstring& pack) {
  if (run.answers.packAsksAfresh) {
    run.answers.pack = -1;
    run.report.activateChoice = -1;
  }
  std::vector<FolderEntry> archives = ListInNtfsOrder(stagingFolder);
  archives.erase(std::remove_if(archives.begin(), archives.end(), std::not_fn(IsNestedArchive)), archives.end());
  bool heldAny = false;
  for (std::size_t i = 0; i < archives.size() && !run.Stopped(); ++i) {
    const std::wstring label = NestedArchiveLabel(archives[i].name, pack);
    run.monitor.ItemBegun(label, i + 1, archives.size());
    const std::optional<std::wstring> archive = ChildPath(stagingFolder, archives[i].name);
    const ArchiveResult result =
        archive
            ? InstallNestedArchive(run.game, run.window, *archive, run.answers.pack, run.monitor,
                                   run.report.done)
            : ArchiveResult{ArchiveInstall::kFailed, {PathTooLongCause(stagingFolder, archives[i].name)}, {}};
    heldAny |= result.install != ArchiveInstall::kNoModFolder;
    run.Record(label, result);
  }
  RemoveIfPresent(stagingFolder);
  if (run.Stopped()) RemoveNestedStaging(run.game);
  if (!heldAny && !run.Stopped()) {
    run.report.failed.push_back(
        {ArchiveLabel(pack), archives.empty() ? NoModFolderCause() : NoModInPackCause(), true});
  }
}

// The archive, extracted whole into the staging folder: its mod, or the
// mods of its pack. What stays staged of an archive that failed is removed.
void InstallStaged(InstallRun& run, const std::wstring& stagingFolder, const std::wstring& archive) {
  const ArchiveResult result = PlaceStagedMod(run.game, run.window, stagingFolder, archive,
                                              run.answers.single, run.monitor, run.report.done);
  if (result.install == ArchiveInstall::kNoModFolder) {
    InstallPack(run, stagingFolder, archive);
    return;
  }
  run.Record(ArchiveLabel(archive), result);
  if (result.install == ArchiveInstall::kFailed) RemoveIfPresent(stagingFolder);
}

// GameFolder, made where it is missing, and the archive extracted whole
// into its TempMods: the staging folder, or else why not.
struct Staged {
  std::optional<std::wstring> folder;
  ArchiveFailure problem;
};
Staged StageArchive(const GameFolderInUse& game, const std::wstring& archive, WorkMonitor& monitor) {
  const GameFolderMade made = game.Ensure();
  if (!made.path) return {std::nullopt, {GameFolderCause(made.problem)}};
  const std::optional<std::wstring> staging = ChildPath(*made.path, kStagingFolder);
  if (!staging) return {std::nullopt, {PathTooLongCause(*made.path, kStagingFolder)}};
  if (std::optional<ArchiveFailure> problem = ExtractInto(*staging, archive, monitor))
    return {std::nullopt, *problem};
  return {staging, {}};
}

// The one path of an archive, whether picked, dropped or named when the
// program starts: staged, and then its mod placed or its pack installed. What did not install is recorded for the
// caller to tell, and what it staged is gone.
void InstallArchive(InstallRun& run, const std::wstring& archive, std::size_t number, std::size_t count) {
  run.monitor.ItemBegun(ArchiveLabel(archive), number, count);
  const Staged staged = StageArchive(run.game, archive, run.monitor);
  if (staged.folder) {
    InstallStaged(run, *staged.folder, archive);
  } else if (!run.Stopped()) {
    run.report.failed.push_back({ArchiveLabel(archive), staged.problem.cause, staged.problem.archiveAtFault});
  }
}

// Staging folders that the install emptied are removed: what stays in them
// is what an archive held beside its mod.
void RemoveEmptyStaging(const GameFolderInUse& game) {
  for (const std::wstring_view name : {kNestedStagingFolder, kStagingFolder}) {
    if (const std::optional<std::wstring> staging = game.Path({L"\\", name})) {
      if (IsFolder(*staging) && ListFolder(*staging).empty()) RemoveEmptyFolder(*staging);
    }
  }
}

// The install's work is done: what it left is tidied, and its outcome says
// what the player is to be told, where there is anything to tell: the
// failure message, or else the notes on the mods it placed, and which mod
// to show. A stopped install failed in nothing; where its placed mods'
// copies stay is still told. `alwaysFail` makes the failure message in any
// case.
WorkOutcome EndInstall(InstallRun& run, bool alwaysFail = false) {
  RemoveEmptyStaging(run.game);
  WorkOutcome& outcome = run.report;
  outcome.stopped = run.Stopped();
  if (outcome.stopped) outcome.failed.clear();
  WriteReportLines(outcome);
  if (alwaysFail || !outcome.failed.empty()) {
    outcome.message = FailureMessage(outcome);
  } else {
    outcome.message = NotesMessage(outcome);
  }
  if (!outcome.done.empty()) outcome.select = outcome.done.front();
  return std::move(outcome);
}

std::vector<std::wstring> ZipsFirst(const std::vector<std::wstring>& paths, std::vector<std::wstring>& passedOver) {
  std::vector<std::wstring> archives;
  for (const std::wstring& path : paths) {
    (IsZipName(path) || !PathExists(path) ? archives : passedOver).push_back(path);
  }
  return archives;
}

}  // namespace

std::optional<std::wstring> ChooseArchiveToInstall(const GameFolderInUse& game, DialogWindow& window) {
  const std::optional<std::wstring> downloads = game.Known().Downloads();
  return downloads ? window.ChooseArchive(ArchiveRequest(*downloads)) : std::nullopt;
}

WorkOutcome InstallPickedArchive(const GameFolderInUse& game, const std::wstring& archive,
                                 MessageBoxOwner& questions, WorkMonitor& monitor) {
  RecoverInterruptedWork(game, questions);
  int packAnswer = -1;
  const ActivationAnswers answers{ActivationChoice::AlwaysAsk(), packAnswer, true};
  InstallRun run{game, questions, monitor, answers, {}};
  InstallArchive(run, archive, 1, 1);
  if (run.report.activateChoice) run.report.activateChoice = packAnswer;
  return EndInstall(run);
}

// One archive of a drop is asked about as a picked one; with more, one
// answer covers the drop.
WorkOutcome InstallDroppedArchives(const GameFolderInUse& game, const std::vector<std::wstring>& paths,
                                   MessageBoxOwner& questions, WorkMonitor& monitor) {
  std::vector<std::wstring> passedOver;
  const std::vector<std::wstring> archives = ZipsFirst(paths, passedOver);
  int answer = -1;
  const ActivationChoice single =
      archives.size() > 1 ? ActivationChoice::RememberedIn(answer) : ActivationChoice::AlwaysAsk();
  const ActivationAnswers answers{single, answer, false};
  InstallRun run{game, questions, monitor, answers, {}};
  RecoverInterruptedWork(game, questions);
  for (std::size_t i = 0; i < archives.size() && !run.Stopped(); ++i) {
    InstallArchive(run, archives[i], i + 1, archives.size());
  }
  if (archives.empty()) {
    for (const std::wstring& path : passedOver) {
      run.report.failed.push_back({ArchiveLabel(path), NotAZipCause(), true});
    }
  }
  return EndInstall(run, archives.empty());
}

void InstallNewMod(const DialogContext& dialog, int& curSel, int& activateChoice, WorkMonitor& monitor) {
  if (const std::optional<std::wstring> archive = ChooseArchiveToInstall(dialog.game, dialog.window)) {
    const WorkOutcome outcome = InstallPickedArchive(dialog.game, *archive, dialog.window, monitor);
    if (outcome.activateChoice) activateChoice = *outcome.activateChoice;
    FinishWork(dialog, curSel, outcome);
  }
  dialog.modList.Invalidate(true);
}

void InstallArchives(const DialogContext& dialog, const std::vector<std::wstring>& paths, int& curSel,
                     WorkMonitor& monitor) {
  FinishWork(dialog, curSel, InstallDroppedArchives(dialog.game, paths, dialog.window, monitor));
}

ArchiveResult InstallNestedArchive(const GameFolderInUse& game, MessageBoxOwner& window,
                                   std::wstring archivePath, int& activateChoice, WorkMonitor& monitor,
                                   PlacedMods& placed) {
  const std::optional<std::wstring> staging = game.Path({L"\\", kNestedStagingFolder});
  if (!staging)
    return {ArchiveInstall::kFailed, {PathTooLongCause(kGameFolderTail, kNestedStagingFolder)}, {}};
  if (std::optional<ArchiveFailure> problem = ExtractInto(*staging, archivePath, monitor)) {
    return {ArchiveInstall::kFailed, *problem, {}};
  }
  const ArchiveResult result = PlaceStagedMod(game, window, *staging, archivePath,
                                              ActivationChoice::RememberedIn(activateChoice), monitor, placed);
  if (result.install == ArchiveInstall::kNoModFolder) RemoveIfPresent(*staging);
  return result;
}

std::wstring FindFirstSubfolder(std::wstring folderPath) {
  const std::vector<FolderEntry> entries = ListInNtfsOrder(folderPath);
  const auto folder = std::find_if(entries.begin(), entries.end(), IsModFolder);
  return folder == entries.end() ? std::wstring() : folder->name;
}

}  // namespace tolvane
