#include "raster/span.h"

#include <array>
#include <cstring>

namespace pc::raster {

namespace {

// For each pattern row, the eight pixels it stands for in memory order:
// 0xFF where the bit is set.
using EightPixels = std::array<std::uint8_t, 8>;
constexpr std::array<EightPixels, 256> MakeByteMasks() {
  std::array<EightPixels, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int k = 0; k < 8; ++k) {
      masks[static_cast<std::size_t>(bits)][static_cast<std::size_t>(k)] =
          (bits >> (7 - k)) & 1 ? 0xFF : 0;
    }
  }
  return masks;
}
constexpr std::array<EightPixels, 256> kByteMasks = MakeByteMasks();

}  // namespace

void WritePatternRun(std::uint8_t* row, int x0, int x1, std::uint8_t bits, std::uint8_t color) {
  const auto count = static_cast<std::size_t>(x1 - x0 + 1);
  if (bits == 0xFF || bits == 0) {
    FillBytes(row + x0, count, bits == 0xFF ? color : 0);
    return;
  }
  // The pattern repeats every 8 columns: rotate it so that its first pixel is
  // x0's, then write eight pixels a store.
  const int shift = x0 & 7;
  const auto phased = static_cast<std::uint8_t>((bits << shift) | (bits >> ((8 - shift) & 7)));
  std::uint64_t word;
  std::memcpy(&word, kByteMasks[phased].data(), 8);
  word &= 0x0101010101010101ULL * color;
  std::uint8_t* out = row + x0;
  std::uint64_t words[2] = {word, word};
  std::size_t done = 0;
  for (; done + 16 <= count; done += 16) std::memcpy(out + done, words, 16);
  if (done + 8 <= count) {
    std::memcpy(out + done, &word, 8);
    done += 8;
  }
  std::memcpy(out + done, &word, count - done);
}

}  // namespace pc::raster
