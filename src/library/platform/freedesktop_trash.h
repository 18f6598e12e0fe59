#pragma once

// The freedesktop.org home Trash as both backends fill it: the POSIX one on
// its own file system, the Win32 one under Wine through the drive that maps
// the Linux root. Paths here are Linux paths, in UTF-8 (or the bytes the
// file system holds).

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tolvane::trash {

// The data home of the base-directory rules, which ignore a relative
// XDG_DATA_HOME: $XDG_DATA_HOME, else $HOME/.local/share; nullopt without
// either. Null stands for a variable that is not set.
std::optional<std::string> DataHome(const char* xdgDataHome, const char* home);

// The text of the info file of an item that lay at the absolute path
// `original`, deleted at `deleted` (local time).
std::string InfoText(std::string_view original, const std::tm& deleted);

// How one step of putting an item in the Trash under a name went.
enum class Step { kDone, kNameTaken, kFailed };

// The two steps on one platform, for a name in the Trash.
class ItemMove {
 public:
  virtual ~ItemMove() = default;
  // Makes info/NAME.trashinfo, exclusively, holding InfoText: it claims the
  // name. kNameTaken when another item's info file has it.
  virtual Step ClaimName(const std::string& trashName) = 0;
  // Renames the item to files/NAME, never replacing, never copying: a rename
  // across file systems fails. kNameTaken when something stands there.
  virtual Step Move(const std::string& trashName) = 0;
  // Removes the info file that ClaimName made.
  virtual void ReleaseName(const std::string& trashName) = 0;
};

// Puts the item named `name` in the Trash under NAME, NAME.2, NAME.3, ...,
// the first free in both folders. False when it stays where it was.
bool MoveIntoTrash(const std::string& name, ItemMove& move);

}  // namespace tolvane::trash
