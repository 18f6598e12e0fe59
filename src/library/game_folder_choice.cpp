/*
 * Decides which game folder a run uses: the /gamefolder argument first, then the kept choice while
 * it exists, then the default. It also keeps that choice and the Proton folders already offered in
 * the settings store, and handles the player's own pick from the folder dialog. Folders are
 * trimmed of trailing separators before being used or kept, and compared as paths through
 * SameFolderPath; IsFolderInUse also asks the disk for their identity.
 */
#include "library/game_folder_choice.h"

#include "library/bounded_path.h"
#include "library/platform/file_system.h"
#include "library/platform/folder_identity.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr std::wstring_view kGameFolderSwitch = L"/gamefolder";

// A folder's path without separators at its end, but a drive's root keeps
// its own ("D:" alone would name the drive's working folder).
std::wstring Tidied(std::wstring path) {
  // For example "C:\Games\\" becomes "C:\Games", but "D:\" is kept because the character before
  // its separator is the colon; the size check keeps a lone "\".
  while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/') && path[path.size() - 2] != L':') {
    path.pop_back();
  }
  return path;
}

std::wstring ChosenFolderGone(const std::wstring& chosen, const std::optional<std::wstring>& instead) {
  const std::wstring gone = L"The game folder you chose, " + chosen + L", is not there.";
  // When Documents cannot be resolved either, the notice says so instead of naming a replacement
  // folder.
  if (!instead) return gone + L" Tolvane cannot find your Documents folder.";
  return gone + L" Tolvane uses " + *instead + L" instead.";
}

bool Holds(const std::wstring& folder, std::wstring_view name, bool (*test)(const std::wstring&)) {
  // A child path that cannot be formed counts as absent, without the test being run.
  const std::optional<std::wstring> path = ChildPath(folder, name);
  return path && test(*path);
}

std::vector<std::wstring> Lines(std::wstring_view text) {
  std::vector<std::wstring> lines;
  while (!text.empty()) {
    const std::size_t end = text.find(L'\n');
    std::wstring_view line = text.substr(0, end);
    // Only a "\r" right before the break is dropped, and empty lines are skipped, so "a\r\n\nb"
    // gives {"a", "b"}.
    if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
    if (!line.empty()) lines.emplace_back(line);
    // With no break left, the rest is taken whole and the loop ends, so the last line needs no
    // break.
    text.remove_prefix(end == std::wstring_view::npos ? text.size() : end + 1);
  }
  return lines;
}

bool Listed(const std::vector<std::wstring>& folders, const std::wstring& folder) {
  for (const std::wstring& listed : folders) {
    if (SameFolderPath(listed, folder)) return true;
  }
  return false;
}

}  // namespace

GameFolderChoice ChooseGameFolder(const std::optional<std::wstring>& commandLine,
                                  const std::optional<std::wstring>& chosen, const KnownFolders& folders) {
  if (commandLine) {
    // A missing command-line folder never falls back: folder stays nullopt and problem is set, so
    // nothing is installed.
    if (IsFolder(*commandLine)) return {GameFolderSource::kCommandLine, Tidied(*commandLine), {}, {}};
    return {GameFolderSource::kCommandLine,
            std::nullopt,
            {},
            L"The game folder given with /gamefolder, " + *commandLine +
                L", is not there. Nothing was installed."};
  }
  // An empty kept choice counts as none.
  if (chosen && !chosen->empty() && IsFolder(*chosen))
    return {GameFolderSource::kChosen, Tidied(*chosen), {}, {}};
  const std::optional<std::wstring> standard = GameFolder(folders);
  // The notice appears only when a non-empty choice was kept but is missing; with no choice kept
  // the default is used without a word.
  const bool gone = chosen && !chosen->empty();
  return {
      GameFolderSource::kDefault, standard, gone ? ChosenFolderGone(*chosen, standard) : std::wstring(), {}};
}

GameFolderInUse InUse(const GameFolderChoice& choice, const KnownFolders& folders) {
  // A choice without a folder (the default unresolved, or a problem) also yields the default
  // folder.
  if (choice.source == GameFolderSource::kDefault || !choice.folder) return GameFolderInUse::Default(folders);
  return GameFolderInUse::Elsewhere(folders, *choice.folder);
}

StartArguments SplitStartArguments(const std::vector<std::wstring>& arguments) {
  // The switch is recognised only as the first argument: {"a.zip", "/gamefolder", "X"} gives three
  // archives and no folder.
  if (arguments.empty() || !EqualIgnoringCase(arguments.front(), kGameFolderSwitch))
    return {std::nullopt, arguments, {}};
  // "/gamefolder" alone, or followed by an empty argument, yields neither a folder nor archives,
  // only the problem.
  if (arguments.size() < 2 || arguments[1].empty()) {
    return {
        std::nullopt, {}, L"The /gamefolder switch needs the game folder after it. Nothing was installed."};
  }
  return {arguments[1], std::vector<std::wstring>(arguments.begin() + 2, arguments.end()), {}};
}

std::optional<std::wstring> GameFolderSettings::ChosenFolder() const {
  std::optional<std::wstring> folder = store_.Read(kChosenFolderSetting);
  // An empty stored value is read as no choice.
  if (!folder || folder->empty()) return std::nullopt;
  return folder;
}

bool GameFolderSettings::Choose(const std::wstring& folder) {
  return store_.Write(kChosenFolderSetting, Tidied(folder));
}

bool GameFolderSettings::ForgetChoice() { return store_.Remove(kChosenFolderSetting); }

std::vector<std::wstring> GameFolderSettings::OfferedProtonFolders() const {
  const std::optional<std::wstring> offered = store_.Read(kOfferedProtonFoldersSetting);
  // No stored value gives an empty list.
  return offered ? Lines(*offered) : std::vector<std::wstring>();
}

bool GameFolderSettings::WasOffered(const std::wstring& folder) const {
  return Listed(OfferedProtonFolders(), folder);
}

// A path holding a line break cannot be kept in the list, nor be a Windows
// path: it is left out.
bool GameFolderSettings::RememberOffered(const std::vector<std::wstring>& folders) {
  std::vector<std::wstring> offered = OfferedProtonFolders();
  const std::size_t before = offered.size();
  for (const std::wstring& folder : folders) {
    // Compared against the growing list, so a folder repeated within `folders` is added once.
    if (folder.find_first_of(L"\r\n") == std::wstring::npos && !folder.empty() && !Listed(offered, folder)) {
      offered.push_back(folder);
    }
  }
  // When nothing new was added, the store is not written and the call reports success.
  if (offered.size() == before) return true;
  std::wstring text;
  // Every path ends in "\n", the form Lines reads back.
  for (const std::wstring& folder : offered) text += folder + L"\n";
  return store_.Write(kOfferedProtonFoldersSetting, text);
}

bool LooksLikeGameFolder(const std::wstring& folder) {
  // Prefs.ini is only asked to exist, whatever kind of entry it is.
  return HoldsModFolders(folder) || Holds(folder, kPrefsFile, &PathExists);
}

bool HoldsModFolders(const std::wstring& folder) {
  return Holds(folder, kActiveFolder, &IsFolder) || Holds(folder, kInactiveFolder, &IsFolder);
}

std::optional<std::wstring> AskForGameFolder(DialogWindow& window, const GameFolderInUse& inUse) {
  const std::optional<std::wstring> picked =
      window.ChooseFolder(std::wstring(kChooseGameFolderTitle), inUse.Folder().value_or(L""));
  // A cancelled or empty pick returns nullopt without asking anything.
  if (!picked || picked->empty()) return std::nullopt;
  // Only a folder unlike the game's brings the question; its default button is No, and any answer
  // but Yes cancels the pick.
  if (!LooksLikeGameFolder(*picked) &&
      window.ShowMessage(std::wstring(kUnlikeGameFolderQuestion), L"Tolvane",
                         DialogWindow::kYesNoQuestion | DialogWindow::kDefaultNo) != DialogWindow::kAnswerYes) {
    return std::nullopt;
  }
  return Tidied(*picked);
}

GameFolderInUse UseChosenGameFolder(GameFolderSettings& settings, const KnownFolders& folders,
                                    const std::wstring& folder) {
  GameFolderInUse chosen = GameFolderInUse::Elsewhere(folders, Tidied(folder));
  // A path naming the default folder switches to default mode, so the kept choice is forgotten and
  // the folder follows Documents again.
  if (chosen.IsDefault()) return UseDefaultGameFolder(settings, folders);
  // Choose's result is ignored: the folder is used for this run even when the store refuses it.
  settings.Choose(folder);
  return chosen;
}

GameFolderInUse UseDefaultGameFolder(GameFolderSettings& settings, const KnownFolders& folders) {
  settings.ForgetChoice();
  return GameFolderInUse::Default(folders);
}

std::wstring DialogCaption(const GameFolderInUse& inUse) {
  const std::optional<std::wstring> folder = inUse.Folder();
  if (inUse.IsDefault() || !folder) return L"Tolvane";
  return L"Tolvane - " + *folder;
}

std::wstring GameFolderTip(const GameFolderInUse& inUse) {
  const std::optional<std::wstring> folder = inUse.Folder();
  if (!folder) return L"Tolvane cannot find your Documents folder.";
  return L"Game folder: " + *folder;
}

bool IsFolderInUse(const GameFolderInUse& inUse, const std::wstring& folder) {
  const std::optional<std::wstring> current = inUse.Folder();
  if (!current) return false;
  // The path comparison comes first; the disk is asked only when the paths differ, and if either
  // folder cannot be identified they count as different.
  if (SameFolderPath(*current, folder)) return true;
  const std::optional<FolderIdentity> a = IdentifyFolder(*current);
  const std::optional<FolderIdentity> b = IdentifyFolder(folder);
  return a && b && *a == *b;
}

std::wstring AnotherGameFolderRunningText(const std::wstring& folder) {
  return L"Tolvane is already running with another game folder, so nothing was installed into " + folder +
         L".\n\nClose that Tolvane first, or start Tolvane without /gamefolder to install into the folder it uses.";
}

}  // namespace tolvane
