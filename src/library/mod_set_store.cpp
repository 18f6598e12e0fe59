/*
 * Keeps saved mod sets as files in the game folder's ModSets folder. Each call that touches a
 * set's file first turns the set's name into a path through ModSetPath, which refuses any name
 * that WhyNotASetName faults, so such a name never reaches the file system. Reading goes through
 * ReadSetFile, which keeps the raw bytes beside the parsed set so that import and export copy a
 * file as it stands. Writing goes through WriteSetFile, which makes the folders below the game
 * folder first and then replaces the file whole. A failure comes back as a ModSetChange whose
 * problem is a message ready for the player.
 */
#include "library/mod_set_store.h"

#include <algorithm>

#include "library/bounded_path.h"
#include "library/file_name_rules.h"
#include "library/platform/collation.h"
#include "library/platform/file_stream.h"
#include "library/platform/recycle_bin.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

// "\ / : * ? " < > |", as the player reads them.
std::wstring SpacedOut(std::wstring_view characters) {
  // A space goes before each character but the first, since the text is empty only then: "ab"
  // gives "a b".
  std::wstring text;
  for (wchar_t c : characters) text += (text.empty() ? L"" : L" ") + std::wstring(1, c);
  return text;
}

std::wstring Quoted(std::wstring_view name) { return L"\"" + std::wstring(name) + L"\""; }

// The name must be longer than the extension, so a file called just ".txt" is no set; the
// comparison ignores case, so "NAME.TXT" counts.
bool HasSetExtension(std::wstring_view fileName) {
  return fileName.size() > kModSetExtension.size() &&
         EqualIgnoringCase(fileName.substr(fileName.size() - kModSetExtension.size()), kModSetExtension);
}

std::wstring_view WithoutSetExtension(std::wstring_view fileName) {
  // A name without the extension comes back unchanged: "Co-op.txt" gives "Co-op", while "notes.md"
  // stays "notes.md".
  return HasSetExtension(fileName) ? fileName.substr(0, fileName.size() - kModSetExtension.size()) : fileName;
}

// GameFolder, then each of `below` in it, made where missing.
GameFolderMade MakeFoldersBelowGame(const GameFolderInUse& game,
                                    std::initializer_list<std::wstring_view> below) {
  GameFolderMade made = game.Ensure();
  for (std::wstring_view name : below) {
    // A failure from Ensure, or from an earlier folder, ends the walk with its own message, since
    // each later folder needs the one above it.
    if (!made.path) return made;
    const std::optional<std::wstring> folder = ChildPath(*made.path, name);
    if (!folder)
      return {std::nullopt, L"The game's folder has too long a path for its mod sets:\n\n" + *made.path};
    // A folder that already exists is kept as it is; only a missing one is created.
    if (!IsFolder(*folder) && !CreateFolder(*folder)) {
      return {std::nullopt, L"Tolvane cannot create the folder\n\n" + *folder};
    }
    // The next name is taken below this one, so {ModSets, .tolvane} gives
    // GameFolder\ModSets\.tolvane.
    made.path = folder;
  }
  return made;
}

// A set file's bytes, and what they read as. At most one byte more than a
// set may hold is read: that is enough to refuse a larger file.
struct SetFile {
  // Exactly the bytes read, so that import and export can copy them; empty for a refused file.
  std::string bytes;
  ParsedModSet set;
};

SetFile Refused(std::wstring reason) { return {{}, {std::move(reason), {}, {}}}; }

// The bytes are parsed through a view before they are moved into the result, so the parse must
// come first.
SetFile Parsed(std::string bytes) {
  ParsedModSet set = ParseModSetBytes(bytes);
  return {std::move(bytes), std::move(set)};
}

// A file that another program holds open for writing opens only with the
// sharing that ReadWholeFile allows.
SetFile ReadSetFile(const std::wstring& path) {
  const ReadOnlyFile file(path);
  // When the plain open fails, ReadWholeFile tries again, and it tells a missing file apart from
  // one that cannot be opened.
  if (!file.IsOpen()) {
    WholeFile whole = ReadWholeFile(path);
    if (whole.state == WholeFile::State::kMissing) return Refused(L"there is no such file");
    if (whole.state == WholeFile::State::kFailed) return Refused(L"it cannot be opened: " + whole.problem);
    // This path reads the whole file, but ParseModSetBytes still refuses it when it is too large.
    return Parsed(std::move(whole.bytes));
  }
  // Reading at most one byte past the limit keeps memory bounded and still lets ParseModSetBytes
  // see the excess: a 5,000,000-byte file reads 1,048,577 bytes and is refused.
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kMostModSetBytes + 1)),
                    '\0');
  // A failed read refuses the file rather than parsing a partly filled buffer.
  if (!file.ReadAt(0, bytes.data(), bytes.size())) return Refused(L"it cannot be read");
  return Parsed(std::move(bytes));
}

// Why a set called `name` has no path, as the end of a sentence.
std::wstring WhyNoPath(std::wstring_view name) {
  // ModSetPath fails either on a refused name or on a path that does not fit, so a name
  // WhyNotASetName accepts must have failed on length.
  return WhyNotASetName(name) ? L"a set file cannot have that name" : L"its path is too long";
}

ModSetChange NotDone(std::wstring problem) { return {false, std::move(problem), {}}; }

// The set's file, made or replaced whole, with ModSets made first.
ModSetChange WriteSetFile(const GameFolderInUse& game, std::wstring_view name, std::string_view bytes) {
  // The name is checked before any folder is made, so a bad name creates nothing.
  if (const std::optional<std::wstring> why = WhyNotASetName(name)) return NotDone(*why);
  const GameFolderMade sets = MakeFoldersBelowGame(game, {kModSetsFolder});
  if (!sets.path) return NotDone(sets.problem);
  const std::optional<std::wstring> path = ModSetPath(game, name);
  // The name has already passed WhyNotASetName, so a missing path is reported as the name being
  // too long.
  if (!path) return NotDone(L"The name " + Quoted(name) + L" is too long for a set in\n\n" + *sets.path);
  const FileChange written = ReplaceFileWhole(*path, bytes);
  if (!written.done)
    return NotDone(L"The set " + Quoted(name) + L" could not be saved: " + written.problem + L"\n\n" + *path);
  return {true, {}, {}};
}

}  // namespace

std::optional<std::wstring> WhyNotASetName(std::wstring_view name) {
  switch (FileNameFaultOf(name)) {
    case FileNameFault::kNone:
      return std::nullopt;
    case FileNameFault::kEmpty:
      return L"Type a name for the set.";
    case FileNameFault::kControlCharacter:
      return L"A set's name cannot hold a control character, such as a tab.";
    case FileNameFault::kForbiddenCharacter:
      return L"A set's name cannot hold any of these characters: " + SpacedOut(kCharactersNotInFileNames);
    case FileNameFault::kReservedDevice:
      return Quoted(name) + L" cannot name a set: Windows keeps that name for a device.";
    case FileNameFault::kTrailingDotOrSpace:
      return L"A set's name cannot end in a dot or a space.";
  }
  // Reached only for a fault value the switch does not list, which then counts as no fault.
  return std::nullopt;
}

std::optional<std::wstring> ModSetsFolderPath(const GameFolderInUse& game) {
  return game.Path({L"\\", kModSetsFolder});
}

std::optional<std::wstring> ModSetPath(const GameFolderInUse& game, std::wstring_view name) {
  if (WhyNotASetName(name)) return std::nullopt;
  return game.Path({L"\\", kModSetsFolder, L"\\", name, kModSetExtension});
}

std::optional<std::wstring> StateFolderPath(const GameFolderInUse& game) {
  return game.Path({L"\\", kModSetsFolder, L"\\", kStateFolder});
}

GameFolderMade MakeStateFolder(const GameFolderInUse& game) {
  return MakeFoldersBelowGame(game, {kModSetsFolder, kStateFolder});
}

std::vector<std::wstring> ListModSets(const GameFolderInUse& gameInUse) {
  // The folder and every name check below use this one looked-up copy of the game.
  const GameFolderInUse game = gameInUse.LookedUpOnce();
  const std::optional<std::wstring> folder = ModSetsFolderPath(game);
  std::vector<std::wstring> names;
  if (!folder) return names;
  for (const FolderEntry& entry : ListFolder(*folder)) {
    // Folders, the state folder among them, and files with any other extension are passed over.
    if (entry.isFolder || !HasSetExtension(entry.name)) continue;
    const std::wstring name(WithoutSetExtension(entry.name));
    // A file whose name a set cannot have, such as "CON.txt", is left out, because ModSetPath
    // refuses that name.
    if (ModSetPath(game, name)) names.push_back(name);
  }
  // Sorted by the list's display collation, not in the order the folder listing returns.
  std::sort(names.begin(), names.end(),
            [](const std::wstring& a, const std::wstring& b) { return SortsBeforeForDisplay(a, b); });
  return names;
}

bool ModSetExists(const GameFolderInUse& game, std::wstring_view name) {
  const std::optional<std::wstring> path = ModSetPath(game, name);
  // False as well when the name is refused or its path does not fit.
  return path && PathExists(*path);
}

ParsedModSet ReadModSet(const GameFolderInUse& game, std::wstring_view name) {
  const std::optional<std::wstring> path = ModSetPath(game, name);
  // A name with no path reads as a refused set, whose reason ends a sentence.
  if (!path) return {WhyNoPath(name), {}, {}};
  return ReadSetFile(*path).set;
}

ParsedModSet ReadModSetFile(const std::wstring& path) { return ReadSetFile(path).set; }

ModSetChange SaveModSet(const GameFolderInUse& game, std::wstring_view name,
                        const std::vector<std::wstring>& mods) {
  const ModSetWriting writing = WriteModSetText(mods);
  ModSetChange change = WriteSetFile(game, name, WideToUtf8(writing.text));
  // leftOut is filled only when the file was written, so a failed save reports only its problem.
  if (change.done) change.leftOut = writing.leftOut;
  return change;
}

ModSetChange ImportModSet(const GameFolderInUse& game, const std::wstring& source, std::wstring_view name) {
  const SetFile file = ReadSetFile(source);
  // A source that is refused writes nothing; an accepted one is written as its bytes stand, so
  // comments, ignored lines and its encoding are kept.
  if (file.set.refusal) return NotDone(RefusalMessage(*file.set.refusal, source));
  return WriteSetFile(game, name, file.bytes);
}

ModSetChange ExportModSet(const GameFolderInUse& game, std::wstring_view name,
                          const std::wstring& destination) {
  const std::optional<std::wstring> path = ModSetPath(game, name);
  if (!path) return NotDone(L"The set " + Quoted(name) + L" cannot be exported: " + WhyNoPath(name) + L".");
  const SetFile file = ReadSetFile(*path);
  // The set is read again and must still parse, so the destination is written only with a file
  // that reads as a set.
  if (file.set.refusal) return NotDone(RefusalMessage(*file.set.refusal, *path));
  const FileChange written = ReplaceFileWhole(destination, file.bytes);
  if (!written.done) {
    return NotDone(L"The set " + Quoted(name) + L" could not be exported: " + written.problem + L"\n\n" +
                   destination);
  }
  return {true, {}, {}};
}

// The bin is the player's way back; without it the file stays.
ModSetChange DeleteModSet(const GameFolderInUse& game, std::wstring_view name) {
  const std::optional<std::wstring> path = ModSetPath(game, name);
  // A name with no path and a file that is already gone give the same message.
  if (!path || !PathExists(*path)) return NotDone(L"There is no set " + Quoted(name) + L" any more.");
  if (MoveToRecycleBin(*path)) return {true, {}, {}};
  return NotDone(L"The set " + Quoted(name) + L" could not be moved to the Recycle Bin, so it stays:\n\n" +
                 *path);
}

std::wstring SetNameOfFile(std::wstring_view path) {
  // Both separators count: "C:\sets/Night.TXT" gives "Night", since the extension is matched in
  // any case.
  const std::size_t separator = path.find_last_of(L"\\/");
  return std::wstring(
      WithoutSetExtension(separator == std::wstring_view::npos ? path : path.substr(separator + 1)));
}

YesNoQuestion ReplaceSetQuestion(std::wstring_view name) {
  return {L"Replace the set " + Quoted(name) + L"?", std::wstring(kModSetsCaption)};
}

YesNoQuestion DeleteSetQuestion(std::wstring_view name) {
  return {L"Delete the set " + Quoted(name) + L"?\n\nIt goes to the Recycle Bin.",
          std::wstring(kModSetsCaption)};
}

}  // namespace tolvane
