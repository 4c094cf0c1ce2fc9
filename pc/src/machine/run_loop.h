// RunMachine: runs a program's main routine on a fresh machine, and again on
// a fresh machine whenever the frontend abandons the run to begin it anew (a
// seek back in time); the exit code of the run that ends.
//
// The program's own state must be set by its main routine, as every
// cartoon's is: a run begun again sees nothing of the one before.
#pragma once

#include "machine/frontend.h"
#include "machine/machine_settings.h"

namespace pc {

int RunMachine(const MachineSettings& settings, Frontend& frontend, void (*main_routine)());

}  // namespace pc
