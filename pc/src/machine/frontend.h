// Frontend: where the emulated machine delivers frames, events and sound, and
// where it gets keys and its pace from. One frontend is chosen at start-up
// (entry/frontend_registry.h); the programs never know which.
//
// The machine calls a frontend from the program's one thread only, in virtual
// time order: OnEvent for each event, OnRetrace at every vertical retrace,
// PollKeys whenever keys may have become due, and OnEnd once. A frontend
// outlives the machine: when it asks for a restart, the run is abandoned and
// the program starts again on a fresh machine with the same frontend, time
// beginning at 0 again (machine/run_loop.h).
#pragma once

#include <cstdio>
#include <string_view>

#include "clock/micros.h"
#include "keyboard/key_stroke.h"
#include "machine/events.h"
#include "video/screen.h"

namespace pc {

class RunMemory;

class Frontend {
 public:
  virtual ~Frontend() = default;

  // A run begins on a fresh machine, at time 0: the first, or one begun
  // again after a restart.
  virtual void OnRunStart() {}

  virtual void OnEvent(Micros t, const MachineEvent& event) = 0;
  // A vertical retrace at time t; `changed` is false when the picture is the
  // same as at the previous retrace. A real-time frontend keeps pace here.
  virtual void OnRetrace(Micros t, const Screen& screen, bool changed) = 0;
  // Puts the keys due at `now` into `keys`.
  virtual void PollKeys(Micros now, KeySink& keys) = 0;
  // The program waits for input at `now` with an empty key buffer: the time
  // up to which virtual time may run before keys are polled again, or kNever
  // when no key will ever come.
  virtual Micros NextKeyDue(Micros now) = 0;
  // The virtual time at which the run is cut off, or kNever; asked as the
  // run begins and again at every retrace.
  virtual Micros Deadline() const = 0;
  // True once the viewer asked to stop (window closed, Ctrl+C, SIGTERM).
  virtual bool QuitRequested() const = 0;
  // True when the run is to be abandoned and begun again from its start (a
  // seek back in time); asked at every retrace and after OnEnd.
  virtual bool RestartRequested() const { return false; }
  // What the runs leave behind for a later run to go over the same ground
  // fast (machine/run_memory.h): a frontend that restarts runs owns it and
  // hands it over here; one that never restarts a run has none (null).
  virtual RunMemory* Memory() = 0;
  // Console text the program wrote, in UTF-8: by default it goes to
  // standard output as it is written.
  virtual void WriteConsole(std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  }
  // The program ended with `exit_code`, leaving `screen` on view.
  virtual void OnEnd(Micros t, int exit_code, const Screen& screen) = 0;
  // After OnEnd: true when the frontend could not keep what the run produced
  // (a recording that could not be written); the run then exits with
  // kExitOutputFailed.
  virtual bool OutputFailed() const { return false; }
};

}  // namespace pc
