/*
 * On start, finishes or undoes an update that a crash interrupted, going by the update record and
 * by which of its three folders exist. The record is acted on only when it parses, its paths lie
 * where an update puts them and the folders show a state an update leaves; otherwise a debug line
 * is written and both record and staging stay. Once acted on, the record is removed, the player is
 * told, and both staging folders are deleted.
 */
#include "library/update_recovery.h"

#include <optional>
#include <string>
#include <string_view>

#include "library/bounded_path.h"
#include "library/debug_lines.h"
#include "library/folder_tree.h"
#include "library/game_folder.h"
#include "library/install_causes.h"
#include "library/mod_catalog.h"
#include "library/platform/file_system.h"
#include "library/platform/recycle_bin.h"
#include "library/unicode.h"
#include "library/update_record.h"

namespace tolvane {
namespace {

constexpr std::wstring_view kCaption = L"Update interrupted";

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// A path with each run of separators as one "\", and none at its end.
std::wstring Normalized(std::wstring_view path) {
  // C:/Games//Mods/ becomes C:\Games\Mods, so paths compare alike whatever separators they were
  // written with.
  std::wstring normal;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (!IsSeparator(path[i])) {
      normal += path[i];
    } else if (i == 0 || !IsSeparator(path[i - 1])) {
      normal += L'\\';
    }
  }
  while (normal.size() > 1 && normal.back() == L'\\') normal.pop_back();
  return normal;
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
  // Case and separator spelling do not count.
  return EqualIgnoringCase(Normalized(a), Normalized(b));
}

bool IsChildOf(const std::wstring& path, const std::optional<std::wstring>& folder, std::wstring_view name) {
  const std::optional<std::wstring> child = folder ? ChildPath(*folder, name) : std::nullopt;
  return child && SamePath(path, *child);
}

struct Layout {
  std::optional<std::wstring> active;
  std::optional<std::wstring> inactive;
  std::optional<std::wstring> staging;
  std::optional<std::wstring> nestedStaging;
};

Layout LayoutOf(const GameFolderInUse& game) {
  return {ModRootPath(game, kModActive), ModRootPath(game, kModInactive),
          game.Path({L"\\", kStagingFolder}), game.Path({L"\\", kNestedStagingFolder})};
}

bool IsStagedAt(const std::wstring& path, const std::optional<std::wstring>& staging, std::wstring_view mod) {
  return staging && (SamePath(path, *staging) || IsChildOf(path, staging, mod));
}

// Only the folders that an update of the mod uses: its place in Mods or
// inactivemods, a "(previous" name in inactivemods, staging.
bool NamesOnlyUpdateFolders(const UpdateRecord& record, const Layout& layout) {
  // The record's paths are later moved and recycled, so each must lie where an update puts it:
  // installed as the mod in Mods or inactivemods, set aside directly in inactivemods under a leaf
  // such as "Foo (previous 2)" for mod "Foo", staged as a staging folder or the mod within one.
  const std::wstring_view aside = PathLeaf(record.setAside);
  const std::wstring previous = record.mod + L" (previous";
  return !record.mod.empty() &&
         (IsChildOf(record.installed, layout.active, record.mod) ||
          IsChildOf(record.installed, layout.inactive, record.mod)) &&
         IsChildOf(record.setAside, layout.inactive, aside) && aside.rfind(previous, 0) == 0 &&
         (IsStagedAt(record.staged, layout.staging, record.mod) ||
          IsStagedAt(record.staged, layout.nestedStaging, record.mod));
}

std::wstring Told(const std::wstring& mod, std::wstring_view how) {
  return L"An update of \"" + mod + L"\" was interrupted; it has now been " + std::wstring(how) + L".";
}

// The set-aside copy goes on to the bin, or stays where the player sees it.
std::wstring Completed(const UpdateRecord& record) {
  std::wstring text = Told(record.mod, L"completed");
  // A failure to recycle leaves the update complete; the message then names the set-aside folder.
  if (!MoveToRecycleBin(record.setAside)) {
    text += L"\n\nThe copy it replaced could not go to the Recycle Bin; it stays as the inactive mod \"" +
            std::wstring(PathLeaf(record.setAside)) + L"\".";
  }
  return text;
}

// What the folders show of how far the update went, and the step that
// finishes or undoes it; nullopt for a state that no update leaves.
std::optional<std::wstring> Finish(const UpdateRecord& record) {
  const bool installed = PathExists(record.installed);
  const bool setAside = PathExists(record.setAside);
  const bool staged = PathExists(record.staged);
  if (!setAside) {
    // Nothing was moved yet, or everything was.
    if (!installed) return std::nullopt;
    // With the staged copy still there the installed copy was never moved, so the update counts as
    // undone; without it the new copy is in place.
    return Told(record.mod, staged ? L"undone" : L"completed");
  }
  // All three present fits no step; with only the staged copy gone, the new copy is in place and
  // only the set-aside copy remains.
  if (installed) return staged ? std::nullopt : std::optional<std::wstring>(Completed(record));
  // The installed place is empty: the staged copy is moved in only when it still holds the
  // recorded count of entries, so a copy cut short goes no further.
  if (staged && CountEntries(record.staged) == record.stagedEntries &&
      MoveWithoutReplacing(record.staged, record.installed)) {
    return Completed(record);
  }
  // Otherwise the set-aside copy goes back; if that move fails too, nothing is claimed.
  if (MoveWithoutReplacing(record.setAside, record.installed)) return Told(record.mod, L"undone");
  return std::nullopt;
}

void Note(const std::wstring& gameFolder, std::wstring_view why) {
  WriteDebugLine(L"The update record in " + gameFolder + L" is left alone: " + std::wstring(why));
}

// True when no record is left that staging may still matter to.
bool FinishInterruptedUpdate(const GameFolderInUse& game, const std::wstring& gameFolder,
                             MessageBoxOwner& window) {
  const RecordFound found = ReadUpdateRecord(gameFolder);
  // No record means nothing to finish, and staging may go.
  if (!found.present) return true;
  if (!found.record) {
    Note(gameFolder, L"it does not read as one");
    return false;
  }
  if (!NamesOnlyUpdateFolders(*found.record, LayoutOf(game))) {
    Note(gameFolder, L"it names folders that no update uses");
    return false;
  }
  const std::optional<std::wstring> told = Finish(*found.record);
  if (!told) {
    Note(gameFolder, L"its folders are in a state that no update leaves");
    return false;
  }
  // Removed only after Finish has moved the folders, so a crash during recovery still leaves the
  // record for the next start.
  RemoveUpdateRecord(gameFolder);
  window.ShowMessage(*told, std::wstring(kCaption), MessageBoxOwner::kOkInformation);
  return true;
}

void RemoveStaging(const GameFolderInUse& game) {
  for (const std::wstring_view name : {kStagingFolder, kNestedStagingFolder}) {
    const std::optional<std::wstring> staging = game.Path({L"\\", name});
    if (staging && IsFolder(*staging)) DeleteFolderTree(*staging);
  }
}

}  // namespace

void RecoverInterruptedWork(const GameFolderInUse& game, MessageBoxOwner& window) {
  const std::optional<std::wstring> gameFolder = game.Folder();
  if (!gameFolder || !IsFolder(*gameFolder)) return;
  // Staging is deleted only when no record still names it.
  if (FinishInterruptedUpdate(game, *gameFolder, window)) RemoveStaging(game);
}

}  // namespace tolvane
