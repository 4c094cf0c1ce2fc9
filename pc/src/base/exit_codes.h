// The exit codes of a run, in one place: the launcher, the machine, the
// frontends, the stop signals and the tools all answer with these. A
// program's own codes are 0, and 1 after a graphics error (the library's
// halt).
#pragma once

#include <csignal>

namespace pc {

inline constexpr int kExitOk = 0;
inline constexpr int kExitGraphicsError = 1;  // the graphics library halted the program
// Bad arguments or settings, or a recording's directory busy or not to be
// made ready: nothing ran.
inline constexpr int kExitUsage = 2;
inline constexpr int kExitProgramError = 3;   // an exception escaped the program (out of memory)
inline constexpr int kExitOutputFailed = 74;  // a file of the recording could not be written
inline constexpr int kExitCutOff = 124;       // virtual time reached the deadline
// A tool's own failure: an input it could not read, an output it could not write.
inline constexpr int kExitToolFailed = 1;

// A run ended by a signal exits with 128 + the signal, as a shell reports it.
inline constexpr int ExitForSignal(int signal) {
  return 128 + signal;
}
inline constexpr int kExitInterrupted = ExitForSignal(SIGINT);  // Ctrl+C, or the window closed
inline constexpr int kExitTerminated = ExitForSignal(SIGTERM);
inline constexpr int kExitHungUp = ExitForSignal(SIGHUP);  // the terminal or the launcher went
// Standard output closed under a recording (the reader of its pipe went):
// the run ends as for a stop, with the code of the signal such a write raises.
inline constexpr int kExitOutputClosed = ExitForSignal(SIGPIPE);

// What each code a run answers with, besides the program's own, means: the
// one table the launcher's help, the manual page and README show
// (scripts/check-tables.sh).
struct ExitCodeMeaning {
  int code;
  const char* meaning;
};

inline constexpr ExitCodeMeaning kRunExitCodes[] = {
    {kExitUsage,
     "bad arguments or settings, another recording into DIR under way, or DIR cannot be made "
     "ready (an earlier run's file that cannot be removed, a file that cannot be created): "
     "nothing ran"},
    {kExitProgramError,
     "the program stopped on an error it did not handle, such as running out of memory; the "
     "recording is finished"},
    {kExitOutputFailed, "a file of the recording could not be written"},
    {kExitCutOff, "--until cut the run off"},
    {kExitInterrupted, "Ctrl+C (or a closed window)"},
    {kExitTerminated, "SIGTERM"},
    {kExitHungUp, "SIGHUP"},
    {kExitOutputClosed, "standard output closed under a recording"},
};

}  // namespace pc
