// Checks of the options the commands share. Each returns false with a
// message naming the problem in `error`.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "manifest.h"

namespace cartoons {

// The cartoon of that name, built beside the launcher.
bool CheckCartoon(const std::string& name, const Cartoon*& cartoon, std::string& error);
bool CheckProfile(const std::string& profile, std::string& error);
// Puts the picture's look into `settings` as CARTOONS_FILTER and
// CARTOONS_MONITOR.
bool CheckLook(const std::optional<std::string>& filter, bool monitor,
               std::map<std::string, std::string>& settings, std::string& error);

// Prints "cartoons COMMAND: ERROR" on standard error; returns kUsageError.
int UsageError(const char* command, const std::string& error);

}  // namespace cartoons
