#include "library/mod_install.h"

#include <optional>
#include <string_view>

#include "library/archive_extraction.h"
#include "library/game_folder.h"
#include "library/mod_catalog.h"
#include "library/mod_operations.h"
#include "library/mod_placement.h"
#include "library/platform/file_system.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr unsigned kOfnFileMustExist = 0x1000;
constexpr unsigned kOfnHideReadOnly = 0x0004;
constexpr unsigned kOfnExplorer = 0x80000;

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
  request.flags = kOfnFileMustExist | kOfnHideReadOnly | kOfnExplorer;
  return request;
}

std::optional<std::wstring> InstalledCopy(const KnownFolders& folders, std::wstring_view root,
                                          const std::wstring& name) {
  std::optional<std::wstring> copy = GamePath(folders, {L"\\", root, L"\\", name});
  if (copy && PathExists(*copy)) return copy;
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
// Mods, else over one in inactivemods, else where the user chooses. A name
// whose paths would not fit is not placed.
void PlaceMod(const DialogContext& dialog, const std::wstring& source, const std::wstring& name,
              const std::wstring& stagingFolder, const ActivationChoice& choice) {
  if (!GamePath(dialog.folders, {L"\\", kActiveFolder, L"\\", name})) return;
  std::optional<std::wstring> installed = InstalledCopy(dialog.folders, kActiveFolder, name);
  if (!installed) installed = InstalledCopy(dialog.folders, kInactiveFolder, name);
  if (installed) {
    // A file of that name is no mod: it stays, and the mod is not placed.
    if (IsFolder(*installed)) ReplaceInstalledCopy(source, *installed, stagingFolder, MoveWithoutReplacing);
  } else if (const std::optional<std::wstring> target = NewModTarget(dialog, name, choice)) {
    MoveWithoutReplacing(source, *target);
  }
}

// Removes what an earlier install left and creates the folder afresh.
void PrepareStagingFolder(const std::wstring& folder) {
  if (PathExists(folder)) DeleteFolderTree(folder);
  CreateFolder(folder);
}

// Places the first mod folder found in `stagingFolder`; false when it holds
// none. A staged folder that was not moved away is removed.
bool PlaceStagedMod(const DialogContext& dialog, const std::wstring& stagingFolder,
                    const ActivationChoice& choice) {
  const std::wstring name = FindFirstSubfolder(stagingFolder);
  if (name.empty()) return false;
  const std::wstring source = stagingFolder + L"\\" + name;
  PlaceMod(dialog, source, name, stagingFolder, choice);
  if (PathExists(source)) DeleteFolderTree(source);
  return true;
}

bool IsZipName(const std::wstring& name) {
  constexpr std::wstring_view kZip = L".zip";
  return name.size() >= kZip.size() &&
         EqualIgnoringCase(std::wstring_view(name).substr(name.size() - kZip.size()), kZip);
}

void ShowFailure(DialogWindow& window) {
  window.ShowMessage(std::wstring(kFailureText), std::wstring(kFailureCaption), DialogWindow::kOkError);
}

// An archive without a mod folder is a pack: each .zip at its top level is
// installed by itself, with one activation question for the whole pack.
void InstallPack(const DialogContext& dialog, const std::optional<std::wstring>& stagingFolder,
                 int& activateChoice) {
  activateChoice = -1;
  bool listedAny = false;
  bool installedAny = false;
  if (stagingFolder) {
    for (const FolderEntry& entry : ListFolder(*stagingFolder)) {
      if (!IsZipName(entry.name)) continue;
      listedAny = true;
      if (entry.isFolder) continue;
      if (const std::optional<std::wstring> archive = ChildPath(*stagingFolder, entry.name)) {
        installedAny |= InstallNestedArchive(dialog, *archive, activateChoice) != 0;
      }
    }
  }
  if (!listedAny || !installedAny) ShowFailure(dialog.window);
  if (stagingFolder && PathExists(*stagingFolder)) DeleteFolderTree(*stagingFolder);
}

}  // namespace

void InstallNewMod(const DialogContext& dialog, int& curSel, int& activateChoice) {
  const std::optional<std::wstring> downloads = dialog.folders.Downloads();
  const std::optional<std::wstring> archive =
      downloads ? dialog.window.ChooseArchive(ArchiveRequest(*downloads)) : std::nullopt;
  if (archive) {
    // Without a resolvable GameFolder nothing is staged: the archive then
    // counts as one that held nothing.
    const std::optional<std::wstring> staging = GamePath(dialog.folders, {L"\\", kStagingFolder});
    if (staging) {
      PrepareStagingFolder(*staging);
      ExtractArchive(*archive, *staging);
    }
    dialog.window.Enable(false);
    if (!staging || !PlaceStagedMod(dialog, *staging, ActivationChoice::AlwaysAsk())) {
      InstallPack(dialog, staging, activateChoice);
    }
    RefreshModList(dialog, curSel);
    dialog.window.Enable(true);
  }
  dialog.modList.Invalidate(true);
}

int InstallNestedArchive(const DialogContext& dialog, std::wstring archivePath, int& activateChoice) {
  const std::optional<std::wstring> staging = GamePath(dialog.folders, {L"\\", kNestedStagingFolder});
  if (!staging) return 0;
  PrepareStagingFolder(*staging);
  ExtractArchive(archivePath, *staging);
  if (PlaceStagedMod(dialog, *staging, ActivationChoice::RememberedIn(activateChoice))) return 1;
  if (PathExists(*staging)) DeleteFolderTree(*staging);
  return 0;
}

std::wstring FindFirstSubfolder(std::wstring folderPath) {
  for (const FolderEntry& entry : ListFolder(folderPath)) {
    if (entry.isFolder && entry.name[0] != L'.') return entry.name;
  }
  return {};
}

}  // namespace tolvane
