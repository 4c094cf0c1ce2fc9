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

#include "base/expected.h"
#include "machine/machine_settings.h"

namespace pc {

// A program made ready to run with its frontend: the machine in this
// process over it, or, in the window, the run in a process of its own.
class FrontendRun {
 public:
  virtual ~FrontendRun() = default;
  // Runs the program to its end: the exit code.
  virtual int Run() = 0;
};

// The frontend named by the setting, for the program and the machine it
// runs on; an error saying why when it cannot start.
Expected<std::unique_ptr<FrontendRun>> MakeFrontend(const MachineSettings& machine,
                                                    void (*main_routine)());

}  // namespace pc
