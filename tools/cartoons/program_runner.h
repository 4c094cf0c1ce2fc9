// Runs a cartoon's program: the executable of that name in the programs'
// directory (beside the launcher in a build tree, PREFIX/libexec/cartoons
// installed: base/install_layout.h), started directly (no shell, no search
// path) in the folder of its driver files (CARTOONS_DRIVER_DIR, or the
// collection's data directory), with the launcher's standard streams, and
// the launcher's environment with the settings its options control
// (frontend, output, keys, times, video, profile, window and playing
// options) replaced by `settings`; other settings pass through,
// CARTOONS_DRIVER_DIR made absolute (it is relative to where the launcher
// was started).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "base/expected.h"
#include "manifest.h"

namespace cartoons {

// Settings for a program, by environment variable name.
using Settings = std::map<std::string, std::string>;

// The programs' directory.
std::filesystem::path BinDirectory();

// Whether the cartoon's program is in the programs' directory.
bool IsBuilt(const Cartoon& cartoon);

// The program's exit code (pc::ExitForSignal of the signal when a signal
// ended it), or an error when it could not be started. SIGINT, SIGTERM and
// SIGHUP sent to the launcher meanwhile are passed on to the program, and a
// launcher ended any other way (SIGKILL) ends the program with SIGTERM.
pc::Expected<int> RunCartoon(const Cartoon& cartoon, const Settings& settings);

}  // namespace cartoons
