/*
 * Centres windows on a monitor's work area and keeps a window's place between runs in the
 * registry. RegistryPlacementStore::Load reads six DWORD values, checks their bounds and builds a
 * SavedPlacement. Restore maps that placement onto a monitor, scales it by DPI and fits it into
 * the work area. Follow records the normal rectangle on each position change, and Save hands it
 * back with the DPI of the monitor holding it. The calls come in order: Restore before the window
 * shows, Shown once after, Follow while it lives, Save when it goes.
 */
#include "ui/framework/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ui/win32/handles.h"
#include "ui/win32/monitor_dpi.h"

namespace tolvane {
namespace {

// Sets both position and size, and leaves z-order and activation as they are.
void PlaceAt(HWND window, const RECT& rect) {
  SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT DpiOfWindow(HWND window) { return MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }

// One axis: the length cut to the area's, the start moved inside it.
void FitSpan(LONG& start, LONG& end, LONG areaStart, LONG areaEnd) {
  // Example: start 1800, end 2400 in area 0..1920 gives length min(600, 1920) = 600, start
  // clamp(1800, 0, 1320) = 1320, end 1920. A span longer than the area takes the area's length,
  // and the clamp range collapses to areaStart.
  const LONG length = std::min(end - start, areaEnd - areaStart);
  start = std::clamp(start, areaStart, areaEnd - length);
  end = start + length;
}

constexpr wchar_t kLeft[] = L"WindowLeft";
constexpr wchar_t kTop[] = L"WindowTop";
constexpr wchar_t kWidth[] = L"WindowWidth";
constexpr wchar_t kHeight[] = L"WindowHeight";
constexpr wchar_t kDpi[] = L"WindowDpi";
constexpr wchar_t kMaximized[] = L"WindowMaximized";

// Bounds that no real window or monitor leaves: anything outside them was
// not written by this program.
constexpr LONG kLargestExtent = 0x7FFF;
// A saved DPI is accepted only in 48..768.
constexpr UINT kLowestDpi = 48;
constexpr UINT kHighestDpi = 96 * 8;

std::optional<DWORD> ReadDword(HKEY key, const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  // RRF_RT_REG_DWORD makes a value of any other type fail the read.
  if (RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// Coordinates left of or above the primary monitor are negative.
std::optional<LONG> ReadSigned(HKEY key, const wchar_t* name) {
  const std::optional<DWORD> value = ReadDword(key, name);
  if (!value) return std::nullopt;
  // Reinterprets the stored bits as signed: 0xFFFFFF38 reads back as -200.
  return static_cast<LONG>(static_cast<std::int32_t>(*value));
}

void WriteDword(HKEY key, const wchar_t* name, DWORD value) {
  // The result is ignored, so a failed write leaves the old value in place.
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

// A zero or negative width or height is rejected.
bool InExtent(LONG length) { return length > 0 && length <= kLargestExtent; }

}  // namespace

POINT CenteredOrigin(const RECT& area, SIZE size) {
  // Example: area 0..1920 and width 800 give x = (1920 - 800) / 2 = 560. A window larger than the
  // area gives a negative offset, which max pulls back to the area's edge.
  const LONG x = area.left + (area.right - area.left - size.cx) / 2;
  const LONG y = area.top + (area.bottom - area.top - size.cy) / 2;
  return {std::max(x, area.left), std::max(y, area.top)};
}

void CenterOnWorkArea(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  // If the monitor cannot be queried, the window stays where it is.
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  RECT rect{};
  GetWindowRect(window, &rect);
  const POINT origin = CenteredOrigin(monitor.rcWork, {rect.right - rect.left, rect.bottom - rect.top});
  // With SWP_NOSIZE the zero width and height are ignored.
  SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::optional<SavedPlacement> RegistryPlacementStore::Load() const {
  HKEY opened = nullptr;
  // A missing key, as on a first run, means no saved placement.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
  const win32::RegistryKey key(opened);
  const std::optional<LONG> left = ReadSigned(key.get(), kLeft);
  const std::optional<LONG> top = ReadSigned(key.get(), kTop);
  const std::optional<LONG> width = ReadSigned(key.get(), kWidth);
  const std::optional<LONG> height = ReadSigned(key.get(), kHeight);
  const std::optional<DWORD> dpi = ReadDword(key.get(), kDpi);
  const std::optional<DWORD> maximized = ReadDword(key.get(), kMaximized);
  // Every one of the six values must be present.
  if (!left || !top || !width || !height || !dpi || !maximized) return std::nullopt;
  if (!InExtent(*width) || !InExtent(*height) || *dpi < kLowestDpi || *dpi > kHighestDpi) return std::nullopt;
  if (std::abs(*left) > kLargestExtent || std::abs(*top) > kLargestExtent) return std::nullopt;
  return SavedPlacement{{*left, *top, *left + *width, *top + *height}, *dpi, *maximized != 0};
}

void RegistryPlacementStore::Save(const SavedPlacement& placement) {
  HKEY created = nullptr;
  // Creates the key when it does not exist yet.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  const win32::RegistryKey key(created);
  const RECT& normal = placement.normal;
  // Negative coordinates are stored as their two's-complement bits, which ReadSigned turns back
  // into signed values.
  WriteDword(key.get(), kLeft, static_cast<DWORD>(normal.left));
  WriteDword(key.get(), kTop, static_cast<DWORD>(normal.top));
  WriteDword(key.get(), kWidth, static_cast<DWORD>(normal.right - normal.left));
  WriteDword(key.get(), kHeight, static_cast<DWORD>(normal.bottom - normal.top));
  WriteDword(key.get(), kDpi, placement.dpi);
  WriteDword(key.get(), kMaximized, placement.maximized ? 1 : 0);
}

RECT PlacedInArea(RECT rect, UINT fromDpi, UINT toDpi, const RECT& area) {
  // Example: width 800 saved at 96 DPI, restored at 144, gives MulDiv(800, 144, 96) = 1200.
  rect.right = rect.left + MulDiv(rect.right - rect.left, static_cast<int>(toDpi), static_cast<int>(fromDpi));
  rect.bottom = rect.top + MulDiv(rect.bottom - rect.top, static_cast<int>(toDpi), static_cast<int>(fromDpi));
  FitSpan(rect.left, rect.right, area.left, area.right);
  FitSpan(rect.top, rect.bottom, area.top, area.bottom);
  return rect;
}

// Moving onto a monitor of another DPI makes the system scale the window
// for it; placed once more at that DPI, the window keeps the size asked for.
// The smallest size the window allows (WM_GETMINMAXINFO) still holds.
void WindowPlacementKeeper::Restore(HWND window, const WindowPlacementStore& store) {
  const std::optional<SavedPlacement> saved = store.Load();
  if (!saved) return;
  // The monitor holding the largest part of the rectangle, or the nearest one when none holds any
  // part.
  const HMONITOR monitor = MonitorFromRect(&saved->normal, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return;
  const RECT target = PlacedInArea(saved->normal, saved->dpi, MonitorDpi(monitor), info.rcWork);
  const UINT dpiBefore = DpiOfWindow(window);
  PlaceAt(window, target);
  // If the first move changed the window's DPI, the system rescaled it; a second placement at the
  // new DPI restores the target size.
  if (DpiOfWindow(window) != dpiBefore) PlaceAt(window, target);
  // The maximise waits for Shown, because showing the window would undo it.
  maximizeWhenShown_ = saved->maximized;
}

void WindowPlacementKeeper::Shown(HWND window) {
  if (!maximizeWhenShown_) return;
  // Cleared first, so only the first call after Restore maximises.
  maximizeWhenShown_ = false;
  ShowWindow(window, SW_MAXIMIZE);
}

// A window minimised, or hidden as the dialog ends, keeps the place it had.
void WindowPlacementKeeper::Follow(HWND window) {
  if (IsIconic(window) || !IsWindowVisible(window)) return;
  maximized_ = IsZoomed(window) != FALSE;
  // A maximised window keeps the normal rectangle it recorded before.
  if (maximized_) return;
  RECT rect{};
  GetWindowRect(window, &rect);
  normal_ = rect;
}

void WindowPlacementKeeper::Save(WindowPlacementStore& store) const {
  if (!normal_) return;
  // The DPI is taken at save time, from the monitor holding the recorded rectangle.
  const UINT dpi = MonitorDpi(MonitorFromRect(&*normal_, MONITOR_DEFAULTTONEAREST));
  store.Save({*normal_, dpi, maximized_});
}

}  // namespace tolvane
