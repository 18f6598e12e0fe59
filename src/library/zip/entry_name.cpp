/*
 * Turns an entry's stored name into text, then into a list of portable path names. Decoding picks
 * UTF-8 or code page 437 by the entry's flag. Sanitizing splits on both separators, drops empty
 * and "." parts, and lets ".." take back the name before it. Every other part must pass
 * IsPortableName, which also uses IsDeviceName; one bad part refuses the whole entry.
 */
#include "library/zip/entry_name.h"

#include "library/unicode.h"
#include "library/zip/cp437.h"

namespace tolvane::zip {
namespace {

constexpr std::size_t kMaxNameUnits = 255;
constexpr std::wstring_view kForbidden = L"<>:\"/\\|?*";

// Windows opens a device for these names whatever the extension, and
// ignores spaces before the extension ("NUL .txt").
bool IsDeviceName(std::wstring_view name) {
  // Only the text before the first dot can be a device, so "nul.tar.gz" is tested as "nul". A name
  // starting with a dot gives an empty base, which matches no device.
  std::wstring_view base = name.substr(0, name.find(L'.'));
  while (!base.empty() && base.back() == L' ') base.remove_suffix(1);
  for (const std::wstring_view device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"}) {
    if (EqualIgnoringCase(base, device)) return true;
  }
  // "com7" splits into stem "com" and number '7'; "COM10" has five units and so is no port.
  if (base.size() != 4) return false;
  const std::wstring_view stem = base.substr(0, 3);
  const wchar_t number = base[3];
  const bool isPort = EqualIgnoringCase(stem, L"COM") || EqualIgnoringCase(stem, L"LPT");
  // Superscript digits count as port numbers too.
  return isPort && ((number >= L'0' && number <= L'9') || number == L'\u00B9' || number == L'\u00B2' ||
                    number == L'\u00B3');
}

}  // namespace

std::optional<std::wstring> DecodeEntryName(std::string_view bytes, bool utf8) {
  if (utf8) return Utf8ToWide(bytes);
  return Cp437ToWide(bytes);
}

bool IsPortableName(std::wstring_view name) {
  if (name.empty() || Utf16Length(name) > kMaxNameUnits) return false;
  for (const wchar_t c : name) {
    if (c < 0x20 || kForbidden.find(c) != std::wstring_view::npos) return false;
  }
  return name.back() != L'.' && name.back() != L' ' && !IsDeviceName(name);
}

std::optional<EntryPath> SanitizeEntryName(std::wstring_view name) {
  EntryPath path;
  // A leading separator starts at a root or a server ("\\server"). A drive such as "C:" is refused
  // later by the forbidden ':'.
  if (name.empty() || name.front() == L'/' || name.front() == L'\\') return std::nullopt;
  path.folder = name.back() == L'/' || name.back() == L'\\';
  std::wstring_view last;
  std::size_t begin = 0;
  while (begin < name.size()) {
    std::size_t end = name.find_first_of(L"/\\", begin);
    if (end == std::wstring_view::npos) end = name.size();
    const std::wstring_view part = name.substr(begin, end - begin);
    // After the last part, begin passes name.size() and the loop ends.
    begin = end + 1;
    if (part.empty()) continue;  // a doubled separator counts as one
    last = part;
    if (part == L".") continue;
    if (part == L"..") {
      // A ".." with nothing before it would climb above the destination: "a/../../b" is refused at
      // its second "..".
      if (path.names.empty()) return std::nullopt;
      path.names.pop_back();
      continue;
    }
    if (!IsPortableName(part)) return std::nullopt;
    path.names.emplace_back(part);
  }
  // "a/.." names a folder, never a file.
  if (path.names.empty() || (!path.folder && (last == L"." || last == L".."))) return std::nullopt;
  return path;
}

}  // namespace tolvane::zip
