#pragma once

// What filter_timing and bare_refill share: the bare program's window class,
// by which the timing finds it, and the message that asks it for a refill.

#include <windows.h>

namespace tolvane::bench {

inline constexpr wchar_t kBareRefillClass[] = L"BareRefillOwner";

// Posted to the bare program's window: refill its list with the first
// WPARAM rows.
inline constexpr UINT kRefillMessage = WM_APP + 1;

}  // namespace tolvane::bench
