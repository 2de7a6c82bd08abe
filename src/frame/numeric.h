// Model numerics: single-precision model values, extended-precision
// intermediates, rounding to nearest with ties to even, truncating div.
#pragma once

#include <cmath>
#include <cstdint>

namespace frame {

using Single = float;         // a model value held in single precision
using Extended = long double; // an intermediate in extended precision

// Rounds to the nearest integer, exact halves to the even one.
inline int Round(Extended v) { return static_cast<int>(std::nearbyintl(v)); }
inline int Trunc(Extended v) { return static_cast<int>(v); }
inline constexpr Extended Pi = 3.1415926535897932384626433832795029L;

}  // namespace frame
