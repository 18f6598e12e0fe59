#pragma once

#include <cmath>

namespace tolvane {

// A length of `pixels` at 96 DPI at `scale`: rounded to the nearest integer,
// halves away from zero.
inline int Scaled(double pixels, double scale) { return static_cast<int>(std::lround(pixels * scale)); }

}  // namespace tolvane
