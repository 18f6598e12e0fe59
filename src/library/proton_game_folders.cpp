/*
 * Finds game folders inside Steam's Proton prefixes below a Linux home and decides what to put to
 * the player about them at start. LibraryFolders collects the Steam roots below the home, then the
 * libraries each root's list names, turning their Linux paths into file system paths through the
 * given converter. AddGameFolders then lists each library's compatdata folder and joins the fixed
 * prefix path to each entry. A DistinctFolders compares folder identities, so two paths to one
 * folder count once; one instance serves the roots and libraries, and another serves the game
 * folders. StartUpProtonOffer then works only on the found list, the folder in use and the
 * settings.
 */
#include "library/proton_game_folders.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "library/bounded_path.h"
#include "library/platform/file_system.h"
#include "library/platform/folder_identity.h"
#include "library/steam_library_folders.h"

namespace tolvane {
namespace {

// .steam/steam is looked at last: it is usually a link to .local/share/Steam,
// which then names the folder by its own path.
constexpr std::wstring_view kSteamRoots[] = {
    L"\\.local\\share\\Steam",
    L"\\.var\\app\\com.valvesoftware.Steam\\.local\\share\\Steam",
    L"\\.steam\\steam",
};
// Joined to each root; SteamLibraryPaths reads the libraries it names.
constexpr std::wstring_view kLibraryList = L"\\steamapps\\libraryfolders.vdf";
constexpr std::wstring_view kCompatData = L"\\steamapps\\compatdata";
// Joined after compatdata\APPID to reach the game folder within one prefix.
constexpr std::wstring_view kPrefixGameFolder =
    L"\\pfx\\drive_c\\users\\steamuser\\Documents\\My Games\\Orlath";

// The paths met so far that lead to distinct folders.
class DistinctFolders {
 public:
  // True when a folder stands at the path and no path met before led to it.
  bool Add(const std::wstring& path) {
    // Sameness is decided by identity, not by text, so a link and its target give equal
    // identities; a path where no folder stands gives none and is refused.
    std::optional<FolderIdentity> identity = IdentifyFolder(path);
    // Each Add scans seen_ from the start, which is cheap for the few roots, libraries and
    // prefixes met.
    if (!identity || std::find(seen_.begin(), seen_.end(), *identity) != seen_.end()) return false;
    seen_.push_back(std::move(*identity));
    return true;
  }

 private:
  // Identities of the folders accepted so far, in the order they were added.
  std::vector<FolderIdentity> seen_;
};

// An empty list stands for every failure, such as a joined path too long or a file not read in
// full, so the caller simply goes on to the next root.
std::vector<std::wstring> ListedLibraries(const std::wstring& root) {
  const std::optional<std::wstring> list = BoundedJoin({root, kLibraryList});
  if (!list) return {};
  const WholeFile file = ReadWholeFile(*list);
  if (file.state != WholeFile::State::kRead) return {};
  return SteamLibraryPaths(file.bytes);
}

std::vector<std::wstring> LibraryFolders(const std::wstring& home,
                                         const LinuxPathConverter& toFileSystemPath) {
  DistinctFolders distinct;
  std::vector<std::wstring> libraries;
  // Roots are added in kSteamRoots order, so a folder reached by several roots keeps the path met
  // first.
  for (const std::wstring_view root : kSteamRoots) {
    const std::optional<std::wstring> path = BoundedJoin({home, root});
    if (path && distinct.Add(*path)) libraries.push_back(*path);
  }
  // The count is fixed before the loop, so only the roots' own lists are read; libraries appended
  // below are never asked for lists. Indices are used because push_back may reallocate.
  const std::size_t roots = libraries.size();
  for (std::size_t i = 0; i < roots; ++i) {
    for (const std::wstring& linuxPath : ListedLibraries(libraries[i])) {
      if (linuxPath.front() != L'/') continue;  // relative to nothing Steam knows
      const std::optional<std::wstring> path = toFileSystemPath(linuxPath);
      // A converted path that is empty is dropped as a failed conversion. When a root lists
      // itself, distinct.Add refuses it, so it is not added twice.
      if (path && !path->empty() && distinct.Add(*path)) libraries.push_back(*path);
    }
  }
  return libraries;
}

void AddGameFolders(const std::wstring& library, DistinctFolders& distinct,
                    std::vector<ProtonGameFolder>& found) {
  const std::optional<std::wstring> compatData = BoundedJoin({library, kCompatData});
  if (!compatData) return;
  std::vector<FolderEntry> prefixes = ListFolder(*compatData);
  // Sorting makes the result independent of listing order; string order puts "1234" before "987".
  std::sort(prefixes.begin(), prefixes.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  for (const FolderEntry& prefix : prefixes) {
    if (!prefix.isFolder) continue;
    const std::optional<std::wstring> folder =
        BoundedJoin({*compatData, L"\\", prefix.name, kPrefixGameFolder});
    // holdsMods is taken once here, so the offer at start does not read the candidates again.
    if (folder && distinct.Add(*folder)) found.push_back({*folder, HoldsModFolders(*folder)});
  }
}

std::wstring QuestionFor(const std::wstring& folder) {
  return L"Orlath's mods were found in Steam's Proton prefix: " + folder + L". Manage that folder?";
}

std::wstring NoticeFor(std::size_t count) {
  return L"Orlath's mods were found in " + std::to_wstring(count) +
         L" of Steam's Proton prefixes. To manage one of them, right-click the \"Open Orlath folder\" button "
         L"and choose it in the menu.";
}

}  // namespace

// One DistinctFolders spans all libraries, so a prefix folder reached through two libraries counts
// once.
std::vector<ProtonGameFolder> FindProtonGameFolders(const std::wstring& home,
                                                    const LinuxPathConverter& toFileSystemPath) {
  DistinctFolders distinct;
  std::vector<ProtonGameFolder> found;
  for (const std::wstring& library : LibraryFolders(home, toFileSystemPath))
    AddGameFolders(library, distinct, found);
  return found;
}

std::vector<ProtonGameFolder> FindProtonGameFolders(const LinuxHost& host) {
  if (!host.UnderWine()) return {};
  const std::optional<std::wstring> home = host.HomeFolder();
  if (!home) return {};
  // The lambda holds host by reference and is used only within this call.
  return FindProtonGameFolders(
      *home, [&host](const std::wstring& linuxPath) { return host.FileSystemPath(linuxPath); });
}

ProtonOffer StartUpProtonOffer(bool underWine, const GameFolderInUse& inUse,
                               const std::vector<ProtonGameFolder>& found,
                               const GameFolderSettings& settings) {
  const std::optional<std::wstring> folder = inUse.Folder();
  // Nothing is offered off Wine, or while the folder in use already holds mods.
  if (!underWine || (folder && HoldsModFolders(*folder))) return {};
  std::vector<std::wstring> offered;
  for (const ProtonGameFolder& candidate : found) {
    if (!candidate.holdsMods || settings.WasOffered(candidate.path)) continue;
    offered.push_back(candidate.path);
  }
  if (offered.empty()) return {};
  // One folder left gives a question about that path; for example, three left give the notice "in
  // 3 of Steam's Proton prefixes".
  if (offered.size() == 1) return {ProtonOffer::Kind::kQuestion, QuestionFor(offered.front()), offered};
  return {ProtonOffer::Kind::kNotice, NoticeFor(offered.size()), offered};
}

}  // namespace tolvane
