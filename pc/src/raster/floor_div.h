// Exact floor division for the shapes' edge stepping, whose products of two
// coordinate differences may pass 64 bits.
#pragma once

namespace pc::raster {

using Wide = __int128;

// Floor of n / d for d > 0; in 64 bits where n fits, as it does for the
// 16-bit coordinates programs pass.
inline long long FloorDiv(Wide n, long long d) {
  const auto narrow = static_cast<long long>(n);
  if (narrow == n) {
    const long long q = narrow / d;
    return narrow % d != 0 && narrow < 0 ? q - 1 : q;
  }
  const Wide q = n / d;
  return static_cast<long long>(n % d != 0 && n < 0 ? q - 1 : q);
}

}  // namespace pc::raster
