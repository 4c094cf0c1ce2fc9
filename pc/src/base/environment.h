// Settings from the environment, where the launcher puts them (the programs
// take no arguments): each layer reads its own CARTOONS_* variables.
#pragma once

#include <cstdlib>
#include <string>

namespace pc {

// The variable's value, or "" when it is unset.
inline std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Whether a switch is on: set, and neither empty nor "0".
inline bool EnvFlag(const char* name) {
  const std::string value = Env(name);
  return !value.empty() && value != "0";
}

}  // namespace pc
