#pragma once

#include <optional>
#include <string>
#include <vector>

#include "library/install_causes.h"
#include "library/work_monitor.h"
#include "library/work_outcome.h"
#include "library/window_seams.h"

namespace tolvane {

// An install is gathered on the dialog's thread (the archive picked, or the
// paths dropped), runs as file work (on a thread of its own in the
// program), and ends on the dialog's thread with FinishWork
// (finish_work.h). InstallNewMod and InstallArchives compose the three on
// one thread.

// The archive the player picks for "Install new mod", with the file dialog
// opened in Downloads; nullopt when Downloads cannot be resolved or the
// dialog was closed without a choice.
std::optional<std::wstring> ChooseArchiveToInstall(const GameFolderInUse& game, DialogWindow& window);

// Installs the picked archive's mod: GameFolder is made where it is
// missing; the whole top level of an archive that holds a readme.html
// there (beside its folders, or beside no folder and no archive), named
// after the archive; else its first top-level folder; else, when it has
// none, each .zip at its top level as one mod of a pack, in NTFS order (an
// archive holding several mod folders says which one it installed). An
// archive that does not extract whole places nothing; when any archive
// does not install, the outcome's message says why, a line for each such
// archive, below the mods that were installed when some were
// (install_report.h). A mod placed over a copy that the Recycle Bin
// refused says where that copy stays: in that message, else in a message
// of its own. Staging folders left empty are removed. What a kill left of
// an earlier install is put right first (update_recovery.h). The outcome
// names the mods placed, the first to be selected, and, for a pack, the
// answer to its one activation question.
//
// File work only: it may run on any thread, and reaches the dialog only
// through `questions` (the activation question, and what recovery tells).
// `monitor` hears of each archive and of the bytes written, and may stop
// the install between entries and between archives: the archive being
// extracted then places nothing, mods already placed stay, a move already
// begun is finished, staging is removed, and no failure is reported.
WorkOutcome InstallPickedArchive(const GameFolderInUse& game, const std::wstring& archive,
                                 MessageBoxOwner& questions, WorkMonitor& monitor);

// Installs several archives as one: files dropped on the dialog, or named
// when the program starts. Each .zip goes the way a picked one does; other
// files are passed over, and a path that names nothing counts as an archive
// that did not install. The activation question is asked at most once, and
// its answer holds for every new mod, packs included; the failure message
// is made when no archive was named (its lines then name the files passed
// over) or any did not install. Threads and `monitor` as for
// InstallPickedArchive.
WorkOutcome InstallDroppedArchives(const GameFolderInUse& game, const std::vector<std::wstring>& paths,
                                   MessageBoxOwner& questions, WorkMonitor& monitor);

// "Install new mod" on one thread: the archive chosen, installed, and the
// end shown; `curSel` is the dialog's current row, `activateChoice` its
// remembered answer within a pack (-1: not asked yet, 1: yes, 0: no). The
// list is repainted in every case.
void InstallNewMod(const DialogContext& dialog, int& curSel, int& activateChoice, WorkMonitor& monitor);

// A drop on one thread: installed, and the end shown.
void InstallArchives(const DialogContext& dialog, const std::vector<std::wstring>& paths, int& curSel,
                     WorkMonitor& monitor);

// What became of the mod that one archive held.
enum class ArchiveInstall {
  kNoModFolder,  // the archive extracted whole and held no mod folder
  kPlaced,       // its mod folder now lies in Mods or inactivemods
  kFailed,       // it did not extract whole, or its mod folder could not be placed
  kStopped,      // the player stopped the install before its mod folder was placed
};

struct ArchiveResult {
  ArchiveInstall install = ArchiveInstall::kPlaced;
  ArchiveFailure failure;           // why no mod was placed, in words for the failure message
  std::vector<std::wstring> notes;  // what a player should still learn of a mod placed
};

// The names of the mods an install placed, in the order it placed them.
using PlacedMods = std::vector<std::wstring>;

// Installs the mod held by one archive of a pack, through TempMods_b, and
// adds its name to `placed` when it is placed. A mod is placed only from an
// archive that extracted whole; every installed copy stays as it was
// otherwise.
ArchiveResult InstallNestedArchive(const GameFolderInUse& game, MessageBoxOwner& window,
                                   std::wstring archivePath, int& activateChoice, WorkMonitor& monitor,
                                   PlacedMods& placed);

// The name of the first subfolder in the order NTFS lists a folder (names
// compared after upper-casing), passing over names that begin with "." and
// archive metadata ("__MACOSX"); empty when there is none or the folder
// cannot be listed. The same folder is found on every system.
std::wstring FindFirstSubfolder(std::wstring folderPath);

}  // namespace tolvane
