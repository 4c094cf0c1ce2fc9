// Checks of the options the commands share. Each returns false with a
// message naming the problem in `error`.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "manifest.h"

namespace cartoons {

// The cartoon of that name, built beside the launcher.
bool CheckCartoon(const std::string& name, const Cartoon*& cartoon, std::string& error);
bool CheckProfile(const std::string& profile, std::string& error);
// The driver directory (CARTOONS_DRIVER_DIR, or the programs' own) exists.
bool CheckDriverDirectory(std::string& error);
// `out` is a directory the program can write into, or one it can create
// (the nearest existing folder above it is writable). Nothing is created:
// the program makes it once it starts.
bool CheckOutDirectory(const std::filesystem::path& out, std::string& error);
// Puts the picture's look into `settings` as CARTOONS_FILTER and
// CARTOONS_MONITOR.
bool CheckLook(const std::optional<std::string>& filter, bool monitor,
               std::map<std::string, std::string>& settings, std::string& error);

// Prints "cartoons COMMAND: ERROR" on standard error; returns kUsageError.
int UsageError(const char* command, const std::string& error);

}  // namespace cartoons
