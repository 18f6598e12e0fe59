#pragma once

// Windows only: which reparse points the library treats as links.

#include <windows.h>

namespace tolvane::win32 {

// A reparse point is a link when its tag is a name surrogate: symbolic links,
// junctions and the other tags that stand for another name. Every other
// reparse point, such as a cloud-sync placeholder or a deduplicated file, is
// the ordinary file or folder it shows, to be deleted or written into as
// such. Tag 0 is a link too: Wine shows a Linux link to a folder so, and
// Windows never reports it for a valid reparse point, so nothing that may
// lead elsewhere is walked through. `reparseTag` (WIN32_FIND_DATAW's
// dwReserved0) counts only when `attributes` holds
// FILE_ATTRIBUTE_REPARSE_POINT.
inline bool IsLinkEntry(DWORD attributes, DWORD reparseTag) {
  return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         (reparseTag == 0 || IsReparseTagNameSurrogate(reparseTag));
}

}  // namespace tolvane::win32
