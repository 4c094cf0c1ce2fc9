/*
 * Lets ParseTime read the text, passes its error on unchanged, and refuses longer times; exactly
 * 600m still passes.
 */
#include "clock/cut_off.h"

#include <string>

#include "clock/time_text.h"

namespace pc {

Expected<Micros> ParseCutOff(std::string_view text) {
  const Expected<Micros> t = ParseTime(text);
  if (!t) return t;
  if (*t > kLongestCutOff) {
    return Invalid(std::string("more than ") + kLongestCutOffText + ", the longest cut-off");
  }
  return t;
}

}  // namespace pc
