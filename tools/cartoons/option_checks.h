// Checks of the options the commands share. Each gives what it checked, or an
// error whose message names the problem, for UsageError to print.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/expected.h"
#include "clock/micros.h"
#include "manifest.h"
#include "program_runner.h"

namespace cartoons {

// The cartoon of that name, built beside the launcher.
pc::Expected<const Cartoon*> CheckCartoon(const std::string& name);
pc::Expected<pc::Done> CheckProfile(const std::string& profile);
// A time (clock/time_text.h) given to `option`.
pc::Expected<pc::Micros> CheckTime(const std::string& option, const std::string& text);
// One of the playing speeds.
pc::Expected<pc::Done> CheckSpeed(const std::string& speed);
// `out` made absolute (the program runs in another directory): a directory
// the program can write into, or one it can create (the nearest existing
// folder above it is writable). Nothing is created: the program makes it
// once it starts.
pc::Expected<std::filesystem::path> CheckOutDirectory(const std::string& out);
// The picture's look as the settings CARTOONS_FILTER and CARTOONS_MONITOR.
pc::Expected<Settings> CheckLook(const std::optional<std::string>& filter, bool monitor);

// Prints "cartoons COMMAND: ERROR" on standard error; returns pc::kExitUsage.
int UsageError(const char* command, const std::string& error);

}  // namespace cartoons
