/*
 * Keeps a window's saved placement in the registry under HKEY_CURRENT_USER, as six DWORD values.
 * Load opens the key for reading and reads each value. It returns a placement only when all six
 * are present and within bounds, and builds the rectangle from left, top, width and height. Save
 * creates the key when needed and writes the same six values. It ignores write failures.
 */
#include "ui/framework/window_placement_store.h"

#include <cstdint>
#include <cstdlib>

#include "ui/win32/app_handles.h"

namespace tolvane {
namespace {

constexpr wchar_t kLeft[] = L"WindowLeft";
constexpr wchar_t kTop[] = L"WindowTop";
constexpr wchar_t kWidth[] = L"WindowWidth";
constexpr wchar_t kHeight[] = L"WindowHeight";
constexpr wchar_t kDpi[] = L"WindowDpi";
constexpr wchar_t kMaximized[] = L"WindowMaximized";

// Bounds that no real window or monitor leaves: anything outside them was
// not written by this program.
constexpr LONG kLargestExtent = 0x7FFF;
constexpr UINT kLowestDpi = 48;
constexpr UINT kHighestDpi = 96 * 8;

// Fails when the value is missing or is not a REG_DWORD.
std::optional<DWORD> ReadDword(HKEY key, const wchar_t* name) {
  DWORD value = 0;
  DWORD size = sizeof(value);
  if (RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS) return std::nullopt;
  return value;
}

// Coordinates left of or above the primary monitor are negative.
std::optional<LONG> ReadSigned(HKEY key, const wchar_t* name) {
  const std::optional<DWORD> value = ReadDword(key, name);
  if (!value) return std::nullopt;
  // Undoes the unsigned storage of negative coordinates: 0xFFFFFF38 becomes -200.
  return static_cast<LONG>(static_cast<std::int32_t>(*value));
}

void WriteDword(HKEY key, const wchar_t* name, DWORD value) {
  RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

// Width and height must lie in 1..0x7FFF.
bool InExtent(LONG length) { return length > 0 && length <= kLargestExtent; }

}  // namespace

std::optional<SavedPlacement> RegistryPlacementStore::Load() const {
  HKEY opened = nullptr;
  // A key that cannot be opened, as on a first run, gives no placement.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return std::nullopt;
  const win32::RegistryKey key(opened);
  const std::optional<LONG> left = ReadSigned(key.get(), kLeft);
  const std::optional<LONG> top = ReadSigned(key.get(), kTop);
  const std::optional<LONG> width = ReadSigned(key.get(), kWidth);
  const std::optional<LONG> height = ReadSigned(key.get(), kHeight);
  const std::optional<DWORD> dpi = ReadDword(key.get(), kDpi);
  const std::optional<DWORD> maximized = ReadDword(key.get(), kMaximized);
  // A partly written set counts as none.
  if (!left || !top || !width || !height || !dpi || !maximized) return std::nullopt;
  if (!InExtent(*width) || !InExtent(*height) || *dpi < kLowestDpi || *dpi > kHighestDpi) return std::nullopt;
  // Left and top may be negative, but not beyond -0x7FFF.
  if (std::abs(*left) > kLargestExtent || std::abs(*top) > kLargestExtent) return std::nullopt;
  // Right and bottom are derived: left 100 and width 800 give right 900.
  return SavedPlacement{{*left, *top, *left + *width, *top + *height}, *dpi, *maximized != 0};
}

void RegistryPlacementStore::Save(const SavedPlacement& placement) {
  HKEY created = nullptr;
  // Creates the key on first save.
  if (RegCreateKeyExW(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &created, nullptr) !=
      ERROR_SUCCESS) {
    return;
  }
  const win32::RegistryKey key(created);
  const RECT& normal = placement.normal;
  // Negative coordinates are written as their two's-complement bits.
  WriteDword(key.get(), kLeft, static_cast<DWORD>(normal.left));
  WriteDword(key.get(), kTop, static_cast<DWORD>(normal.top));
  WriteDword(key.get(), kWidth, static_cast<DWORD>(normal.right - normal.left));
  WriteDword(key.get(), kHeight, static_cast<DWORD>(normal.bottom - normal.top));
  WriteDword(key.get(), kDpi, placement.dpi);
  WriteDword(key.get(), kMaximized, placement.maximized ? 1 : 0);
}

}  // namespace tolvane
