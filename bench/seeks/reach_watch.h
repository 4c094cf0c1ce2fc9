// The frontend under test, watched from outside: every call goes on to it
// unchanged, and the watch notes the furthest retrace any run has reached
// (what the seeks after go over from a checkpoint rather than for the first
// time).
// Every call of Frontend goes on, those with a default too: a call added to
// Frontend must be added here, or the frontend under test would be timed
// without it.
#pragma once

#include "machine/frontend.h"

namespace pc::bench {

class ReachWatch final : public Frontend {
 public:
  // Over a frontend that outlives it, in the run's own process: the reach
  // written into `reach`, which the round follows from the process that
  // serves the run.
  ReachWatch(Frontend& frontend, Micros& reach);

  void OnRunStart() override { frontend_.OnRunStart(); }
  void OnEvent(Micros t, const MachineEvent& event) override { frontend_.OnEvent(t, event); }
  void OnRetrace(Micros t, const Screen& screen, bool changed) override;
  void PollKeys(Micros now, KeySink& keys) override { frontend_.PollKeys(now, keys); }
  Micros NextKeyDue(Micros now) override { return frontend_.NextKeyDue(now); }
  Micros Deadline() const override { return frontend_.Deadline(); }
  bool QuitRequested() const override { return frontend_.QuitRequested(); }
  bool RestartRequested() const override { return frontend_.RestartRequested(); }
  RunMemory* Memory() override { return frontend_.Memory(); }
  void WriteConsole(std::string_view utf8) override { frontend_.WriteConsole(utf8); }
  void OnEnd(Micros t, int exit_code, const Screen& screen) override {
    frontend_.OnEnd(t, exit_code, screen);
  }
  bool OutputFailed() const override { return frontend_.OutputFailed(); }

 private:
  Frontend& frontend_;
  Micros& reach_;
};

}  // namespace pc::bench
