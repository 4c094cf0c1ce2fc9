// The headless frontend: runs in virtual time as fast as the host can and
// records the run into the output directory, one run at a time
// (directory_lock.h): the files every recording has and the exports asked
// for (recording_files.h), each named only once whole (output_file.h).
#pragma once

#include <memory>
#include <string>

#include "base/expected.h"
#include "frontends/headless/headless_options.h"
#include "machine/frontend.h"

namespace pc {

// An error when the output directory or its files cannot be made, or
// another run holds the directory (recording_names.h says what else refuses
// a run); a refused run leaves nothing it made.
Expected<std::unique_ptr<Frontend>> MakeHeadlessFrontend(const HeadlessOptions& options);

}  // namespace pc
