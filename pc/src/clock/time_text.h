// Times written as text: a number with the unit ms, s or m ("800ms", "2.5s",
// "1m"), as key scripts and the launcher's options give them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "clock/micros.h"

namespace pc {

// nullopt for anything else (no unit, negative, not a number, too large).
std::optional<Micros> ParseTime(std::string_view text);

}  // namespace pc
