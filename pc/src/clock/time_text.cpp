#include "clock/time_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace pc {
namespace {

// Fraction digits beyond this many lie far below one microsecond even for
// minutes (1e-10 m is 6 ns) and are ignored.
constexpr std::size_t kMaxFractionDigits = 10;
// A whole part is kept at most this, already too late in any unit, so that
// no sum of parts overflows.
constexpr std::int64_t kWholeCap = kLongestTime + 1;

constexpr Micros kMinute = 60 * kMicrosPerSecond;

struct Number {
  std::int64_t whole = 0;
  std::size_t whole_digits = 0;
  std::int64_t numerator = 0;  // the fraction, numerator / denominator
  std::int64_t denominator = 1;
  bool fraction = false;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the text from left to right, each step leaving `at` after what it
// read.
class TimeReader {
 public:
  explicit TimeReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return at_ == text_.size(); }

  bool Take(char c) {
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  // Digits, a point and digits, or both; none when there is no number here.
  std::optional<Number> ReadNumber() {
    Number n;
    for (; !AtEnd() && IsDigit(text_[at_]); ++at_, ++n.whole_digits) {
      if (n.whole < kWholeCap) n.whole = std::min(kWholeCap, n.whole * 10 + (text_[at_] - '0'));
    }
    if (Take('.')) {
      n.fraction = true;
      std::size_t digits = 0;
      for (; !AtEnd() && IsDigit(text_[at_]); ++at_, ++digits) {
        if (digits < kMaxFractionDigits) {
          n.numerator = n.numerator * 10 + (text_[at_] - '0');
          n.denominator *= 10;
        }
      }
      if (digits == 0) return std::nullopt;  // "1.s"
    } else if (n.whole_digits == 0) {
      return std::nullopt;
    }
    return n;
  }

  // The microseconds of the unit here (ms, s or m); none for anything else.
  std::optional<Micros> ReadUnit() {
    if (Take('m')) return Take('s') ? kMicrosPerMilli : kMinute;
    if (Take('s')) return kMicrosPerSecond;
    return std::nullopt;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// `n` units of `unit` microseconds, to the nearest microsecond.
Micros Of(const Number& n, Micros unit) {
  // numerator < 10^10 and unit <= 6e7, whole <= kWholeCap: all fit in 64 bits.
  return n.whole * unit + (n.numerator * unit + n.denominator / 2) / n.denominator;
}

// The microseconds of `text`, beyond kLongestTime where it is too late;
// none when it is not a time.
std::optional<Micros> Read(std::string_view text) {
  TimeReader reader(text);
  std::optional<Number> n = reader.ReadNumber();
  if (!n) return std::nullopt;
  if (reader.AtEnd()) return Of(*n, kMicrosPerSecond);
  if (reader.Take(':')) {
    const std::optional<Number> seconds = reader.ReadNumber();
    if (n->fraction || n->whole_digits == 0 || !seconds || seconds->whole_digits != 2 ||
        seconds->whole >= 60 || !reader.AtEnd()) {
      return std::nullopt;
    }
    return Of(*n, kMinute) + Of(*seconds, kMicrosPerSecond);
  }
  Micros total = 0;
  Micros larger_unit = kMinute + 1;
  for (;;) {
    const std::optional<Micros> unit = reader.ReadUnit();
    if (!unit || *unit >= larger_unit) return std::nullopt;
    total += Of(*n, *unit);
    larger_unit = *unit;
    if (reader.AtEnd()) return total;
    // Only the last part has a fraction.
    if (n->fraction || !(n = reader.ReadNumber())) return std::nullopt;
  }
}

}  // namespace

Expected<Micros> ParseTime(std::string_view text) {
  const std::optional<Micros> t = Read(text);
  if (!t) return Invalid(kTimeHint);
  if (*t > kLongestTime) return Invalid(kTimeTooLate);
  return *t;
}

std::string MomentText(Micros t) {
  const Micros ms = (std::max<Micros>(t, 0) + kMicrosPerMilli - 1) / kMicrosPerMilli;
  char text[32];
  std::snprintf(text, sizeof text, "%lldm%02lld.%03llds", static_cast<long long>(ms / 60000),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

}  // namespace pc
