/*
 * Builds the one-line causes and notes that the install's failure message shows after an archive's
 * label. ExtractionCause picks its words by the extraction's outcome, drawing sizes from HumanSize
 * and drive names from VolumeOf. The other causes are fixed phrases, or name a path's last one or
 * two names. Names taken from paths and entries pass through Shown, which turns runs of control
 * characters into spaces and cuts long names to 100 characters with an ellipsis.
 */
#include "library/install_causes.h"

#include <cmath>
#include <iterator>

namespace tolvane {
namespace {

// Both "\" and "/" separate names, whichever of them a path uses.
constexpr std::wstring_view kSeparators = L"\\/";
// Entry names may run to thousands of characters; a line shows the start.
constexpr std::size_t kLongestShownName = 100;

// "C:\Mods\x\\" becomes "C:\Mods\x"; an empty path, or one made only of separators, becomes empty.
std::wstring_view WithoutTrailingSeparators(std::wstring_view path) {
  const std::size_t end = path.find_last_not_of(kSeparators);
  return end == std::wstring_view::npos ? std::wstring_view() : path.substr(0, end + 1);
}

// "C:\Games\Mods\x\" gives "C:\Games\Mods"; a bare name, or a name after a single leading
// separator, gives an empty view.
std::wstring_view ParentOf(std::wstring_view path) {
  path = WithoutTrailingSeparators(path);
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::wstring_view::npos ? std::wstring_view() : path.substr(0, separator);
}

// C0 controls and DEL only; characters 0x80 to 0x9F are kept as they are.
bool IsControl(wchar_t c) { return c < 0x20 || c == 0x7F; }

// Each run of control characters (line breaks too) as one space, so that a
// cause stays on its line.
std::wstring OneLine(std::wstring_view text) {
  std::wstring line;
  // A control character adds a space only when the character before it is not one, so "a\r\nb"
  // becomes "a b".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsControl(text[i])) {
      line += text[i];
    } else if (i == 0 || !IsControl(text[i - 1])) {
      line += L' ';
    }
  }
  return line;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// A name as a line shows it: on one line, its start when it is long.
std::wstring Shown(std::wstring_view name) {
  // The text is folded to one line before it is measured, so the limit counts the folded text.
  std::wstring line = OneLine(name);
  if (line.size() <= kLongestShownName) return line;
  std::size_t keep = kLongestShownName;
  // Cutting between a surrogate pair would leave half a character: when the 100th unit is a high
  // surrogate, 99 units are kept before the ellipsis.
  if (IsHighSurrogate(line[keep - 1])) --keep;
  return line.substr(0, keep) + L"\u2026";
}

// "NAME in FOLDER", from a path's last two names.
std::wstring NameInFolder(std::wstring_view path) {
  // "C:\Game\Mods\x" gives "x in Mods"; each of the two names is shortened on its own.
  return Shown(PathLeaf(path)) + L" in " + Shown(PathLeaf(ParentOf(path)));
}

// The methods a player meets, from the ZIP format's list; others by number.
std::wstring MethodName(std::uint16_t method) {
  static constexpr struct {
    std::uint16_t number;
    std::wstring_view name;
  } kNames[] = {{9, L"Deflate64"},  {12, L"bzip2"}, {14, L"LZMA"},
                {93, L"Zstandard"}, {95, L"XZ"},    {98, L"PPMd"}};
  // A known method shows with its number, "LZMA (14)"; any other shows only as its number, "99".
  for (const auto& known : kNames) {
    if (known.number == method) return std::wstring(known.name) + L" (" + std::to_wstring(method) + L")";
  }
  return std::to_wstring(method);
}

std::wstring ExactBytes(std::uint64_t bytes) {
  // Only exactly one takes the singular: "1 byte", but "0 bytes".
  return std::to_wstring(bytes) + (bytes == 1 ? L" byte" : L" bytes");
}

// Sizes that round alike are told apart by their exact bytes.
std::wstring NoSpaceCause(const ExtractionResult& result, std::wstring_view stagingFolder) {
  std::wstring required = HumanSize(result.requiredBytes);
  std::wstring free = HumanSize(result.freeBytes);
  // With 1,048,600 and 1,048,500 bytes, both sizes read "1.0 MB", so the cause gives "1048600
  // bytes" and "1048500 bytes" instead.
  if (required == free) {
    required = ExactBytes(result.requiredBytes);
    free = ExactBytes(result.freeBytes);
  }
  return L"needs " + required + L" of free space on " + std::wstring(ParentOf(stagingFolder)) + L", " + free +
         L" free";
}

// The drive a path lies on as a player names it, "D:" or "\\server\share";
// where paths have no drives, the folder that holds the path.
std::wstring VolumeOf(std::wstring_view path) {
  // "C:\Games\x" gives "C:".
  if (path.size() >= 2 && path[1] == L':') return std::wstring(path.substr(0, 2));
  if (path.rfind(L"\\\\", 0) == 0) {
    const std::size_t share = path.find(L'\\', 2);
    // For "\\server\share\dir" the cut falls at the separator after the share, giving
    // "\\server\share"; when no later separator exists, npos keeps the whole path.
    const std::size_t end = share == std::wstring_view::npos ? share : path.find(L'\\', share + 1);
    return std::wstring(path.substr(0, end));
  }
  // Other paths, such as POSIX ones, fall back to the folder that holds them.
  return std::wstring(ParentOf(path));
}

std::wstring UnsafeEntryCause(const ExtractionResult& result) {
  return L"entry " + Shown(result.entry) +
         (result.pathTooLong ? L" would make too long a path" : L" cannot be extracted safely");
}

std::wstring UnreadableEntryCause(const ExtractionResult& result) {
  // Encryption is checked first: an encrypted entry reads "encrypted" whatever its method.
  if (result.encrypted) return L"encrypted";
  return L"compression method " + MethodName(result.method) + L" not supported";
}

std::wstring DamagedCause(const ExtractionResult& result) {
  // With no entry named, the cause is the directory's count; with one, it names the entry where
  // the damage was met.
  if (result.entry.empty()) return L"damaged: its directory does not hold the entries it counts";
  return L"damaged at entry " + Shown(result.entry);
}

}  // namespace

// Trailing separators are dropped first, so "Mods\x\" gives "x"; a path with no separator is its
// own leaf.
std::wstring_view PathLeaf(std::wstring_view path) {
  path = WithoutTrailingSeparators(path);
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

std::wstring ArchiveLabel(std::wstring_view archivePath) { return Shown(PathLeaf(archivePath)); }

std::wstring NestedArchiveLabel(std::wstring_view archivePath, std::wstring_view packPath) {
  return ArchiveLabel(archivePath) + L" (in " + ArchiveLabel(packPath) + L")";
}

std::wstring NotFoundCause() { return L"not found"; }
std::wstring NotAZipCause() { return L"not a zip archive"; }
std::wstring NoModFolderCause() { return L"holds no mod folder"; }
std::wstring NoModInPackCause() { return L"none of its archives holds a mod folder"; }

// No destination, no space, a full disk, a failed write, a stop and a whole extraction are not the
// archive's fault; any outcome not listed also gives false.
bool IsArchiveFault(ExtractionOutcome outcome) {
  switch (outcome) {
    case ExtractionOutcome::kNotAnArchive:
    case ExtractionOutcome::kIncomplete:
    case ExtractionOutcome::kUnsafeEntry:
    case ExtractionOutcome::kUnreadableEntry:
    case ExtractionOutcome::kDamagedEntry:
      return true;
    default:
      return false;
  }
}

std::wstring ExtractionCause(const ExtractionResult& result, std::wstring_view stagingFolder) {
  // kWhole has no cause and gives an empty string, as does any value outside the listed cases.
  switch (result.outcome) {
    case ExtractionOutcome::kNotAnArchive:
      return NotAZipCause();
    case ExtractionOutcome::kIncomplete:
      return L"incomplete: the archive ends early (was the download interrupted?)";
    case ExtractionOutcome::kNoDestination:
      return L"the folder " + NameInFolder(stagingFolder) + L" could not be made";
    case ExtractionOutcome::kNoSpace:
      return NoSpaceCause(result, stagingFolder);
    case ExtractionOutcome::kUnsafeEntry:
      return UnsafeEntryCause(result);
    case ExtractionOutcome::kUnreadableEntry:
      return UnreadableEntryCause(result);
    case ExtractionOutcome::kDamagedEntry:
      return DamagedCause(result);
    case ExtractionOutcome::kDiskFull:
      // Unlike kNoSpace, which names the staging folder's parent, this names the drive or share
      // from VolumeOf.
      return L"not enough free space on " + VolumeOf(stagingFolder) + L" (entry " + Shown(result.entry) +
             L" could not be written)";
    case ExtractionOutcome::kWriteFailed:
      return L"entry " + Shown(result.entry) + L" could not be written";
    case ExtractionOutcome::kStopped:
      return L"the install was cancelled";
    case ExtractionOutcome::kWhole:
      break;
  }
  return {};
}

std::wstring FileInTheWayCause(std::wstring_view path) {
  return L"a file named " + NameInFolder(path) + L" is in the way";
}

std::wstring NotEmptiedCause(std::wstring_view folder) {
  return L"the folder " + NameInFolder(folder) + L" could not be emptied";
}

std::wstring PathTooLongCause(std::wstring_view folder, std::wstring_view name) {
  // Only the last name of `folder` is shown, and `name` is shortened on its own.
  return L"the path to " + Shown(name) + L" in " + Shown(PathLeaf(folder)) + L" would be too long";
}

std::wstring UnusableNameCause(std::wstring_view name) {
  return L"the name \"" + Shown(name) + L"\" cannot be used for a mod folder";
}

std::wstring NotMovedCause(std::wstring_view root) {
  return L"its folder could not be moved into " + Shown(PathLeaf(root));
}

std::wstring NotSetAsideCause(std::wstring_view root) {
  return L"the installed copy in " + Shown(PathLeaf(root)) + L" could not be set aside";
}

std::wstring NotRecordedCause(std::wstring_view gameFolder) {
  return L"the update could not be noted in " + Shown(PathLeaf(gameFolder)) + L" before it began";
}

std::wstring CopyKeptCause(std::wstring_view setAside) {
  return L"the copy it replaced could not go to the Recycle Bin; it stays as the inactive mod \"" +
         Shown(PathLeaf(setAside)) + L"\"";
}

std::wstring OtherFoldersNote(std::size_t folders, std::wstring_view installed) {
  // OtherFoldersNote(3, L"Alpha") gives "holds 3 mod folders; only Alpha was installed".
  return L"holds " + std::to_wstring(folders) + L" mod folders; only " + Shown(installed) + L" was installed";
}

// Control characters are folded, but the length is not cut: the whole problem text stays.
std::wstring GameFolderCause(std::wstring_view problem) { return OneLine(problem); }

std::wstring HumanSize(std::uint64_t bytes) {
  // Sizes below 1024 stay in exact bytes: 1023 gives "1023 bytes".
  if (bytes < 1024) return ExactBytes(bytes);
  static constexpr std::wstring_view kUnits[] = {L"KB", L"MB", L"GB", L"TB", L"PB", L"EB"};
  // The value starts in KB; the loop climbs one unit at a time while the rounded value reaches
  // 1024, and stops at EB.
  long double value = static_cast<long double>(bytes) / 1024;
  std::size_t unit = 0;
  // Rounded as shown: 1023.96 KB reads "1.0 MB", not "1024 KB".
  while (std::llround(value) >= 1024 && unit + 1 < std::size(kUnits)) {
    value /= 1024;
    ++unit;
  }
  const long long tenths = std::llround(value * 10);
  // One decimal is kept while the rounded tenths stay below 1000, that is below 99.95: 12.34 reads
  // "12.3", while 99.96 and 150.4 read "100" and "150".
  const std::wstring number = tenths < 1000
                                  ? std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10)
                                  : std::to_wstring(std::llround(value));
  return number + L" " + std::wstring(kUnits[unit]);
}

}  // namespace tolvane
