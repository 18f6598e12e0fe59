#include "library/platform/linux_host.h"

#include "library/platform/wine_bridge.h"
#include "library/unicode.h"

namespace tolvane {

bool SystemLinuxHost::UnderWine() const { return wine::UnderWine(); }

std::optional<std::wstring> SystemLinuxHost::HomeFolder() const { return wine::HomeFolder(); }

// Wine names Linux files in the locale's encoding, UTF-8 on every current
// system, as Steam writes them.
std::optional<std::wstring> SystemLinuxHost::FileSystemPath(const std::wstring& linuxPath) const {
  return wine::DosPath(WideToUtf8(linuxPath));
}

}  // namespace tolvane
