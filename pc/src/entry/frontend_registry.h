// The frontends a program can run with, and the choice among them:
//
//   CARTOONS_FRONTEND  window | headless | web (default: web in the browser
//                      build; elsewhere window where a display opens,
//                      headless otherwise)
//
// Each frontend reads and checks its own options (frontends/*/..._options.h).
// A build has the frontends it was built with: the native build the window
// (where SDL2 is there) and the recorder, the browser build the web frontend.
#pragma once

#include <memory>
#include <string>

#include "base/expected.h"
#include "machine/frontend.h"
#include "machine/machine_settings.h"

namespace pc {

// The frontend named by the setting, for the program and the machine it
// runs on; an error saying why when it cannot start.
Expected<std::unique_ptr<Frontend>> MakeFrontend(const MachineSettings& machine);

}  // namespace pc
