#include "library/platform/freedesktop_trash.h"

namespace tolvane::trash {
namespace {

// Enough for any number of mods of one name deleted over the years; a bound,
// so that a Trash that refuses every name cannot hold the caller forever.
constexpr int kMostTrashNames = 10000;

// Path= holds the original's absolute path, escaped as in a URL.
std::string UrlEscaped(std::string_view path) {
  constexpr std::string_view kKept = "/-_.!~*'()";
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool alphanumeric =
        (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
    if (alphanumeric || kKept.find(c) != std::string_view::npos) {
      escaped += c;
    } else {
      escaped += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return escaped;
}

std::string DeletionDate(const std::tm& deleted) {
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &deleted);
  return text;
}

}  // namespace

std::optional<std::string> DataHome(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::string(xdgDataHome);
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share";
  return std::nullopt;
}

std::string InfoText(std::string_view original, const std::tm& deleted) {
  return "[Trash Info]\nPath=" + UrlEscaped(original) + "\nDeletionDate=" + DeletionDate(deleted) + "\n";
}

// The info file comes first, so that a Trash that lost track of an item
// still says where it came from.
bool MoveIntoTrash(const std::string& name, ItemMove& move) {
  for (int attempt = 1; attempt <= kMostTrashNames; ++attempt) {
    const std::string trashName = attempt == 1 ? name : name + "." + std::to_string(attempt);
    const Step claimed = move.ClaimName(trashName);
    if (claimed == Step::kNameTaken) continue;
    if (claimed == Step::kFailed) return false;
    const Step moved = move.Move(trashName);
    if (moved == Step::kDone) return true;
    move.ReleaseName(trashName);
    if (moved == Step::kFailed) return false;
  }
  return false;
}

}  // namespace tolvane::trash
