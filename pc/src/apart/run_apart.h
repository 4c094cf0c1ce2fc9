// The run apart: a cartoon played in a process of its own. The run process,
// forked from this one, runs the machine, the program and the whole player
// (timeline/player.h) over a host that forwards every call here
// (apart/forwarding_host.h), with its checkpoints each a process of its
// own (apart/fork_checkpoints.h); this process serves the real host, the
// window's or a test's, until the run ends. Pictures come through memory
// shared before the fork (apart/shared_page.h), the rest as frames over a
// unix socket (apart/frames.h, apart/host_calls.h).
//
// A checkpoint is then the run itself, frozen: a run resumed from it goes on
// exactly as the run that kept it did, and costs only the pages that change
// after it. And a run that crashes or hangs cannot take this process with
// it: a crash is said on standard error ("NAME: the cartoon stopped: ...",
// with the signal) and Serve returns 1; while the run is busy this process
// looks at the host's input every kLookEvery (so the window redraws, and
// what the viewer did goes to the run in the answer to its next Wait), and a
// stop signal, or a quit the run does not come for within kQuitGrace, ends
// it at once. However it ends, every process of the run goes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apart/kept_memory.h"
#include "apart/kept_runs.h"
#include "apart/run_processes.h"
#include "apart/shared_page.h"
#include "apart/unique_fd.h"
#include "base/byte_codec.h"
#include "base/expected.h"
#include "base/stop_signals.h"
#include "machine/machine_settings.h"
#include "timeline/player.h"

namespace pc {

struct Frame;

// The code Serve returns when the run stopped on a fault.
inline constexpr int kExitRunFailed = 1;

// What runs in the run's process, over the host that forwards and the
// checkpoints there: its exit code.
using ApartBody = std::function<int(PlayerHost& host, Checkpoints& checkpoints)>;

class ApartRun {
 public:
  static constexpr Micros kLookEvery = 20 * kMicrosPerMilli;
  static constexpr Micros kQuitGrace = 250 * kMicrosPerMilli;
  // How often what the checkpoints hold is measured for the run.
  static constexpr Micros kMeasureEvery = 250 * kMicrosPerMilli;

  // Forks the run process, which waits for Serve: the player (with
  // `options`, and the checkpoints) playing the program. Fork before any
  // thread starts here (the window's), so that the run is a copy of a
  // process of one thread. Forked after (a test's or a benchmark's windows
  // opened before), the run is still sound: it calls only its own code and
  // the C library's, whose fork leaves the allocator usable, never the
  // window's libraries, whose locks other threads may have held.
  static Expected<std::unique_ptr<ApartRun>> Fork(const MachineSettings& settings,
                                                  void (*main_routine)(),
                                                  const PlayerOptions& options);
  // The same with `body` run there instead; `program` names it in what is
  // said of its end.
  static Expected<std::unique_ptr<ApartRun>> Fork(std::string program, const ApartBody& body);
  // Ends every process of the run still there.
  ~ApartRun();
  ApartRun(const ApartRun&) = delete;
  ApartRun& operator=(const ApartRun&) = delete;

  // Serves `host` to the run until it ends: the program's exit code, a stop
  // signal's (base/exit_codes.h), or kExitRunFailed.
  int Serve(PlayerHost& host);
  // How often a checkpoint went on as the live run, so far.
  int resumes() const { return resumes_; }

 private:
  ApartRun(std::string program, SharedPage* page, UniqueFd live, RunProcess process);

  void Handle(Frame& frame);
  void HandleWait(ByteReader& in);
  void HandleResume(ByteReader& in);
  void Reply(std::span<const std::uint8_t> bytes = {});
  // Takes in what the viewer did while the run was busy.
  void Look();
  void Pend(const std::vector<ViewerInput>& input);
  // What the run gets at its next Wait: up to the first time command, one
  // at a time as the host gives them.
  std::vector<ViewerInput> TakePending();
  // The live run's socket closed: its end, or its fault said.
  int RunGone();
  int Finish(int code);

  StopSignalGuard stop_signals_;
  std::string program_;
  SharedPage* page_;
  RunProcesses processes_;
  KeptRuns kept_;
  KeptMemory kept_memory_;
  UniqueFd live_;
  pid_t live_pid_;
  PlayerHost* host_ = nullptr;
  std::deque<ViewerInput> pending_;
  std::optional<Micros> quit_since_;  // on the steady clock
  Micros next_look_ = 0;
  std::optional<int> ended_;    // the run's exit code, once it said
  std::optional<int> crashed_;  // the fault it said it is ending on
  int resumes_ = 0;
};

}  // namespace pc
