#include "clock/time_text.h"

#include <cstdint>
#include <optional>

namespace pc {
namespace {

// Fraction digits beyond this many lie far below one microsecond even for
// minutes (1e-10 m is 6 ns) and are ignored.
constexpr std::size_t kMaxFractionDigits = 10;

std::optional<Micros> UnitMicros(std::string_view unit) {
  if (unit == "ms") return kMicrosPerMilli;
  if (unit == "s") return kMicrosPerSecond;
  if (unit == "m") return 60 * kMicrosPerSecond;
  return std::nullopt;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

Expected<Micros> ParseTime(std::string_view text) {
  const Error bad = Invalid(kTimeHint);
  std::size_t i = 0;
  // Whole part, with an overflow check before each step.
  std::int64_t whole = 0;
  std::size_t whole_digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++whole_digits) {
    if (whole > (kNever - 9) / 10) return bad;
    whole = whole * 10 + (text[i] - '0');
  }
  // Fraction, kept as numerator / denominator.
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
  std::size_t fraction_digits = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++fraction_digits) {
      if (fraction_digits < kMaxFractionDigits) {
        numerator = numerator * 10 + (text[i] - '0');
        denominator *= 10;
      }
    }
    if (fraction_digits == 0) return bad;  // "1.s"
  }
  if (whole_digits == 0 && fraction_digits == 0) return bad;
  const auto unit = UnitMicros(text.substr(i));
  if (!unit) return bad;

  if (whole > (kNever - 1) / *unit) return bad;
  const Micros whole_us = whole * *unit;
  // numerator < 10^10 and unit <= 6e7: the product fits in 64 bits.
  const Micros fraction_us = (numerator * *unit + denominator / 2) / denominator;
  if (whole_us > kNever - 1 - fraction_us) return bad;
  return whole_us + fraction_us;
}

}  // namespace pc
