// Switches in the environment: the usual words for on and off, in any case,
// and an error naming the variable and the words for anything else.
#include "base/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace pc {
namespace {

constexpr const char* kName = "CARTOONS_TEST_SWITCH";

TEST(EnvSwitch, TakesTheWordsForOnAndOffAndRefusesTheRest) {
  const struct {
    const char* value;  // null: unset
    std::optional<bool> on;
  } cases[] = {
      {nullptr, false}, {"", false},   {"0", false},  {"no", false}, {"Off", false},
      {"FALSE", false}, {"1", true},   {"yes", true}, {"ON", true},  {"True", true},
      {"2", {}},        {"maybe", {}}, {" 1", {}},    {"y", {}},     {"enabled", {}},
  };
  for (const auto& c : cases) {
    const std::string shown = c.value == nullptr ? "unset" : std::string("\"") + c.value + "\"";
    if (c.value == nullptr) {
      unsetenv(kName);
    } else {
      setenv(kName, c.value, 1);
    }
    const Expected<bool> on = EnvSwitch(kName);
    EXPECT_EQ(on ? std::optional<bool>(*on) : std::nullopt, c.on) << shown;
    if (!on) {
      EXPECT_EQ(on.error().message,
                std::string("bad CARTOONS_TEST_SWITCH \"") + c.value +
                    "\" (a switch: 1, yes, on or true for on; 0, no, off or false for off)")
          << shown;
    }
  }
  unsetenv(kName);
}

}  // namespace
}  // namespace pc
