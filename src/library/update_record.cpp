/*
 * Stores the update record as a header line and five "key=value" lines in fixed order, in UTF-8,
 * each line ending in a line break. Parsed accepts only that exact shape: well-formed UTF-8, six
 * lines, the header, each key in order with a non-empty value, and a decimal entries count. Every
 * operation starts from RecordPath, so a game folder whose child path cannot be formed writes
 * nothing and reads as no record.
 */
#include "library/update_record.h"

#include <cwchar>
#include <vector>

#include "library/bounded_path.h"
#include "library/platform/file_system.h"
#include "library/platform/text_file.h"
#include "library/unicode.h"

namespace tolvane {
namespace {

constexpr std::string_view kFirstLine = "Tolvane update record 1";
// Four paths and a name: far less than this.
constexpr std::size_t kMostBytes = 64 * 1024;

// The record's lines after the first, in this order: "key=value".
constexpr std::wstring_view kKeys[] = {L"mod", L"installed", L"aside", L"staged", L"entries"};

std::wstring RecordPath(const std::wstring& gameFolder) {
  // An empty path stands for a name that cannot be formed; each caller checks for it before
  // touching the disk.
  return ChildPath(gameFolder, kUpdateRecordFile).value_or(std::wstring());
}

std::string Serialized(const UpdateRecord& record) {
  const std::wstring values[] = {record.mod, record.installed, record.setAside, record.staged,
                                 std::to_wstring(record.stagedEntries)};
  std::string text(kFirstLine);
  text += "\n";
  for (std::size_t i = 0; i < std::size(kKeys); ++i)
    text += WideToUtf8(std::wstring(kKeys[i]) + L"=" + values[i]) + "\n";
  return text;
}

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  // Splits at each line break: "a\nb\n" gives {"a", "b"}, while "a\n\nb\n" gives an empty middle
  // line that Parsed then refuses.
  for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start != text.size()) lines.push_back(text.substr(start));  // no line break at the end: cut off
  return lines;
}

std::optional<std::uint64_t> Number(const std::wstring& text) {
  // At most 19 digits: 9,999,999,999,999,999,999 is below 2^64, so wcstoull cannot overflow.
  if (text.empty() || text.size() > 19 || text.find_first_not_of(L"0123456789") != std::wstring::npos) {
    return std::nullopt;
  }
  return std::wcstoull(text.c_str(), nullptr, 10);
}

// nullopt unless every line is there, in order, with a value, and nothing else.
std::optional<UpdateRecord> Parsed(const std::string& bytes) {
  const std::optional<std::wstring> text = Utf8ToWide(bytes);
  if (!text) return std::nullopt;
  const std::vector<std::wstring> lines = Lines(*text);
  if (lines.size() != 1 + std::size(kKeys) || WideToUtf8(lines[0]) != kFirstLine) return std::nullopt;
  std::wstring values[std::size(kKeys)];
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    const std::wstring prefix = std::wstring(kKeys[i]) + L"=";
    // rfind at position 0 tests that the line begins with the key and "="; everything after that,
    // a further "=" included, is the value.
    if (lines[i + 1].rfind(prefix, 0) != 0 || lines[i + 1].size() == prefix.size()) return std::nullopt;
    values[i] = lines[i + 1].substr(prefix.size());
  }
  const std::optional<std::uint64_t> entries = Number(values[4]);
  if (!entries) return std::nullopt;
  return UpdateRecord{values[0], values[1], values[2], values[3], *entries};
}

}  // namespace

bool WriteUpdateRecord(const std::wstring& gameFolder, const UpdateRecord& record) {
  const std::wstring path = RecordPath(gameFolder);
  return !path.empty() && ReplaceFileWhole(path, Serialized(record)).done;
}

bool RemoveUpdateRecord(const std::wstring& gameFolder) {
  const std::wstring path = RecordPath(gameFolder);
  // Also true when no record was there to delete.
  return !path.empty() && (DeleteFileAt(path) || !PathExists(path));
}

RecordFound ReadUpdateRecord(const std::wstring& gameFolder) {
  const std::wstring path = RecordPath(gameFolder);
  if (path.empty() || !PathExists(path)) return {};
  // A folder at the record's name is present but is no record.
  if (IsFolder(path)) return {true, std::nullopt};
  return {true, Parsed(ReadFileBytes(path, kMostBytes))};
}

std::uint64_t CountEntries(const std::wstring& folder) {
  std::uint64_t count = 0;
  for (const FolderEntry& entry : ListFolder(folder)) {
    ++count;
    // A linked folder counts as one entry and is not followed into.
    if (entry.isFolder && !entry.isLink) {
      if (const std::optional<std::wstring> child = ChildPath(folder, entry.name))
        count += CountEntries(*child);
    }
  }
  return count;
}

}  // namespace tolvane
