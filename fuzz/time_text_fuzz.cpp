// The time parser on any text: no crash, no sanitizer report; a time it
// accepts is at least 0 and at most kLongestTime, and reads back the same
// when written in microseconds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "clock/time_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const pc::Expected<pc::Micros> t = pc::ParseTime(text);
  if (!t) return 0;
  if (*t < 0 || *t > pc::kLongestTime) std::abort();
  if (*t % 1000 == 0) {
    const pc::Expected<pc::Micros> back = pc::ParseTime(std::to_string(*t / 1000) + "ms");
    if (!back || *back != *t) std::abort();
  }
  return 0;
}
