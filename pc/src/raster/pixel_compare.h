// Compares 64 pixels of a row with one colour at once, for the flood fill:
// bit i of the result is set where pixel i differs from the colour. Count()
// is the number of bits set in a word.
//
// PortableCompare runs on any host (SSE2 on x86-64, which every such
// processor has). On x86-64 with GCC or Clang, Avx2Compare is compiled for
// AVX2 (with POPCNT, BMI and LZCNT) and may only run where Supported() says
// so: the flood fill chooses between them at run time.
#pragma once

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CARTOONS_RASTER_AVX2 1
#define CARTOONS_AVX2_TARGET "avx2,popcnt,bmi,bmi2,lzcnt"
#endif

namespace pc::raster {

struct PortableCompare {
  static std::uint64_t Differ64(const std::uint8_t* p, std::uint8_t color) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi8(static_cast<char>(color));
    std::uint64_t equal = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      const auto mask = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, c)));
      equal |= static_cast<std::uint64_t>(mask) << (16 * k);
    }
    return ~equal;
#else
    std::uint64_t differ = 0;
    for (int k = 0; k < 64; ++k) differ |= static_cast<std::uint64_t>(p[k] != color) << k;
    return differ;
#endif
  }
  static int Count(std::uint64_t bits) {
    return std::popcount(bits);
  }
};

#if defined(CARTOONS_RASTER_AVX2)
struct Avx2Compare {
  static bool Supported() {
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
           __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
  }
  [[gnu::target(CARTOONS_AVX2_TARGET)]] static std::uint64_t Differ64(const std::uint8_t* p,
                                                                      std::uint8_t color) {
    const __m256i c = _mm256_set1_epi8(static_cast<char>(color));
    const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    const auto equal_lo =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, c)));
    const auto equal_hi =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, c)));
    return ~(equal_lo | static_cast<std::uint64_t>(equal_hi) << 32);
  }
  [[gnu::target(CARTOONS_AVX2_TARGET)]] static int Count(std::uint64_t bits) {
    return static_cast<int>(_mm_popcnt_u64(bits));
  }
};
#endif

}  // namespace pc::raster
