/*
 * Runs a program in a forked process and serves its calls from this one. Fork sets up the shared
 * page and the socket pair; the child goes into Run and never comes back, while the parent gets an
 * ApartRun. Serve polls the live run's socket, gives each frame to Handle, and between frames
 * looks for viewer input and measures the checkpoints. Input found while the run is busy stays in
 * pending_ until HandleWait delivers it. HandleResume puts another process's socket in live_, and
 * the same loop goes on with that. A closed socket leads to RunGone.
 */
#include "apart/run_apart.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "apart/fork_checkpoints.h"
#include "apart/forwarding_host.h"
#include "apart/frames.h"
#include "apart/host_calls.h"
#include "apart/kept_memory.h"
#include "apart/pidfd.h"
#include "apart/run_link.h"
#include "base/exit_codes.h"
#include "clock/steady_clock.h"
#include "machine/run_loop.h"

namespace pc {
namespace {

// The run process, from its fork to its end.
[[noreturn]] void Run(UniqueFd socket, SharedPage& page, const std::string& program,
                      const ApartBody& body) {
  // A stop at the terminal is the window's process's to handle; the
  // checkpoints this process forks are reaped as they end.
  signal(SIGINT, SIG_IGN);
  signal(SIGHUP, SIG_IGN);
  signal(SIGCHLD, SIG_IGN);
  // What the kernel raises instead of the host socket's signal, were its
  // queue ever full, is no reason to end.
  signal(SIGIO, SIG_IGN);
  // A fault before RunLink has set its socket still ends the process, but sends no report.
  ReportFaults();
  RunLink link(std::move(socket), page);
  // Blocks until Serve sends kStart, so nothing of the body runs before then.
  link.AwaitStart();
  ForwardingHost host(link);
  ForkCheckpoints checkpoints(link);
  int code;
  try {
    code = body(host, checkpoints);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
    code = kExitProgramError;
  }
  ByteWriter out;
  out.Put<std::int32_t>(code);
  link.Tell(HostCall::kEnd, out.bytes());
  // The code has already gone in the kEnd frame, so the process's own status does not carry it.
  // _exit skips the exit handlers copied from the window's process by the fork.
  _exit(0);
}

// Gives for example "SIGSEGV (segmentation fault)"; a signal without an abbreviation begins with
// "signal" and its number instead.
std::string SignalText(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  std::string text = abbreviation != nullptr ? std::string("SIG") + abbreviation
                                             : "signal " + std::to_string(signal);
  std::string description = strsignal(signal);
  if (!description.empty()) {
    description[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(description[0])));
    text += " (" + description + ")";
  }
  return text;
}

}  // namespace

Expected<std::unique_ptr<ApartRun>> ApartRun::Fork(const MachineSettings& settings,
                                                   void (*main_routine)(),
                                                   const PlayerOptions& options) {
  // Capturing by reference holds because the child calls this from within Fork, on its own copy of
  // the caller's stack.
  return Fork(settings.program, [&](PlayerHost& host, Checkpoints& checkpoints) {
    PlayerOptions with_checkpoints = options;
    with_checkpoints.checkpoints = &checkpoints;
    Player player(host, with_checkpoints);
    return RunMachine(settings, player, main_routine);
  });
}

Expected<std::unique_ptr<ApartRun>> ApartRun::Fork(std::string program, const ApartBody& body) {
  // Mapped before the fork, so that both processes have the same memory.
  Expected<SharedPage*> page = SharedPage::Map();
  if (!page) return page.error();
  SocketPair pair = MakeSocketPair();
  if (!pair.a) {
    SharedPage::Unmap(*page);
    return Invalid(std::string("no socket for the run: ") + std::strerror(errno));
  }
  // What stdio holds unwritten would be written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    SharedPage::Unmap(*page);
    return Invalid(std::string("the run's process did not start: ") + std::strerror(errno));
  }
  if (pid == 0) {
    // Were the child to keep this end, the socket would not read as closed when the window's
    // process goes, and the run would outlive it.
    pair.a.Reset();
    Run(std::move(pair.b), **page, program, body);
  }
  // Likewise here: with this copy open, the end of the run would not show as live_ closing.
  pair.b.Reset();
  RunProcess process{pid, UniqueFd(OpenPidfd(pid))};
  if (!process.pidfd) {
    // Taken first, for kill and waitpid may change errno.
    const std::string why = std::strerror(errno);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    SharedPage::Unmap(*page);
    return Invalid("the run's process cannot be held (no process descriptors: " + why + ")");
  }
  return std::unique_ptr<ApartRun>(
      new ApartRun(std::move(program), *page, std::move(pair.a), std::move(process)));
}

ApartRun::ApartRun(std::string program, SharedPage* page, UniqueFd live, RunProcess process)
    : program_(std::move(program)), page_(page), live_(std::move(live)), live_pid_(process.pid) {
  processes_.Hold(std::move(process));
}

ApartRun::~ApartRun() {
  // This also ends a run that was forked but never served.
  processes_.EndAll();
  SharedPage::Unmap(page_);
}

int ApartRun::Serve(PlayerHost& host) {
  host_ = &host;
  ByteWriter start;
  start.Put<std::uint8_t>(host.WallIsSteadyClock());
  if (!SendFrame(live_.get(), static_cast<std::uint8_t>(HostCall::kStart), start.bytes())) {
    return RunGone();
  }
  next_look_ = SteadyNow() + kLookEvery;
  Micros next_measure = 0;
  for (;;) {
    // Each pass handles at most one frame, so a run that sends without pause cannot put off the
    // stop signal, the quit grace, the measuring or the looks.
    if (StopSignalGuard::Received() != 0) return Finish(StoppedExitCode());
    Micros now = SteadyNow();
    if (quit_since_ && now - *quit_since_ >= kQuitGrace) return Finish(StoppedExitCode());
    if (now >= next_measure) {
      processes_.Reap();
      // Relaxed order is enough for a lone figure: no other data is published through it.
      page_->kept_bytes.store(kept_memory_.Measure(live_pid_, kept_.pids()),
                              std::memory_order_relaxed);
      next_measure = now + kMeasureEvery;
    }
    if (now >= next_look_) {
      Look();
      // Looking calls into the host and may take time, so the wait below is worked out from a
      // fresh reading.
      now = SteadyNow();
    }
    Micros due = std::min(next_look_, next_measure);
    if (quit_since_) due = std::min(due, *quit_since_ + kQuitGrace);
    pollfd readable{live_.get(), POLLIN, 0};
    // Rounded up to whole milliseconds: 1 microsecond left gives 1 ms, and a time already past
    // gives 0. Rounding down would spin through the last part of a millisecond with waits of 0.
    const auto wait_ms = static_cast<int>(std::max<Micros>(0, due - now + 999) / kMicrosPerMilli);
    // A timeout and a wait interrupted by a signal both go back to the top, where the stop signal
    // and the due times are checked.
    if (poll(&readable, 1, wait_ms) <= 0) continue;
    std::optional<Frame> frame = ReceiveFrame(live_.get());
    if (!frame) return RunGone();
    Handle(*frame);
  }
}

// A call the run makes through Ask must get exactly one reply, or the run stays blocked. A one-way
// call must get none, for the run would take it as the answer to its next question.
void ApartRun::Handle(Frame& frame) {
  ByteReader in(frame.bytes);
  switch (static_cast<HostCall>(frame.kind)) {
    case HostCall::kWallNow: {
      ByteWriter out;
      out.Put<Micros>(host_->WallNow());
      return Reply(out.bytes());
    }
    case HostCall::kWait:
      return HandleWait(in);
    case HostCall::kTakePicture: {
      const auto t = in.Get<Micros>();
      const auto width = in.Get<std::int32_t>();
      const auto height = in.Get<std::int32_t>();
      const auto hz = in.Get<std::int32_t>();
      // The cast comes first so that the product is not taken in int: 40000 by 20000 by 3 is 2.4
      // billion, beyond its range. A picture that fails the test is not handed to the host, but
      // the run still gets its reply.
      if (in.done() && width > 0 && height > 0 &&
          static_cast<std::size_t>(width) * height * 3 <= SharedPage::kPictureBytes) {
        host_->TakePicture(t, SharedScreen(*page_, width, height, hz));
      }
      return Reply();
    }
    case HostCall::kResumeFrom:
      return HandleResume(in);
    case HostCall::kShowPicture:
      return host_->ShowPicture();
    case HostCall::kQueueSound: {
      const std::vector<std::uint8_t> bytes = in.GetBytes();
      // An odd last byte is left out: 5 bytes make 2 samples.
      std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
      if (!samples.empty()) {
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
      }
      return host_->QueueSound(samples);
    }
    case HostCall::kClearSound:
      return host_->ClearSound();
    case HostCall::kShowState: {
      const PlayerState state = GetState(in);
      if (in.done()) host_->ShowState(state);
      return;
    }
    case HostCall::kShowSubtitles: {
      const std::vector<SubtitleText> lines = GetLines(in);
      if (in.done()) host_->ShowSubtitles(lines);
      return;
    }
    case HostCall::kWriteConsole:
      return host_->WriteConsole(in.GetString());
    case HostCall::kClosed:
      return host_->Closed(in.Get<std::int32_t>());
    case HostCall::kKeep: {
      const auto id = in.Get<std::uint64_t>();
      const auto pid = static_cast<pid_t>(in.Get<std::int64_t>());
      // The order of the descriptors matters: the checkpoint's socket comes first, its pidfd
      // second.
      if (!in.done() || frame.fds.size() != 2) return;
      kept_.Keep(id, pid, std::move(frame.fds[0]));
      return processes_.Hold({pid, std::move(frame.fds[1])});
    }
    case HostCall::kDrop:
      return kept_.Drop(in.Get<std::uint64_t>());
    case HostCall::kEnd:
      // Only noted here: Serve reads on until the socket closes, and RunGone then returns this
      // code.
      ended_ = in.Get<std::int32_t>();
      return;
    case HostCall::kCrashed:
      crashed_ = in.Get<std::int32_t>();
      return;
    // These kinds go to the run, or, like kHello, are read by KeptRuns::Resume on the new socket,
    // so they mean nothing here.
    case HostCall::kStart:
    case HostCall::kReply:
    case HostCall::kResume:
    case HostCall::kHello:
      return;
  }
}

void ApartRun::HandleWait(ByteReader& in) {
  const auto until = in.Get<Micros>();
  std::vector<ViewerInput> input = TakePending();
  // The host is asked to wait only when nothing is pending; otherwise the run gets its answer
  // without delay.
  if (input.empty()) host_->Wait(until, input);
  // A quit already seen by Look keeps its earlier time, so handing it over does not lengthen the
  // grace.
  if (!quit_since_ && std::any_of(input.begin(), input.end(), [](const ViewerInput& i) {
        return std::holds_alternative<ViewerQuit>(i);
      })) {
    quit_since_ = SteadyNow();
  }
  ByteWriter out;
  PutInputs(out, input);
  Reply(out.bytes());
  // The interval starts anew, so a run that calls Wait often leaves little for Look to do.
  next_look_ = SteadyNow() + kLookEvery;
}

void ApartRun::HandleResume(ByteReader& in) {
  const auto id = in.Get<std::uint64_t>();
  const std::vector<std::uint8_t> knowledge = in.GetBytes();
  std::optional<KeptRuns::Resumed> resumed = in.done() ? kept_.Resume(id, knowledge) : std::nullopt;
  ByteWriter out;
  out.Put<std::uint8_t>(resumed.has_value());
  // The answer has to go out before live_ changes, or it would reach the resumed run instead of
  // the one that asked.
  Reply(out.bytes());
  if (!resumed) return;
  // The run that asked ends by itself; the one resumed is the live run.
  live_ = std::move(resumed->socket);
  // This has to change along with live_: Measure takes this pid as the live run, and RunGone looks
  // up its ending signal.
  live_pid_ = resumed->process.pid;
  processes_.Hold(std::move(resumed->process));
  // A fault reported by the earlier run must not be given as the reason when the resumed one ends.
  crashed_.reset();
  ++resumes_;
}

void ApartRun::Reply(std::span<const std::uint8_t> bytes) {
  // A run that has gone is seen at the next read.
  SendFrame(live_.get(), static_cast<std::uint8_t>(HostCall::kReply), bytes);
}

void ApartRun::Look() {
  std::vector<ViewerInput> input;
  // The deadline is the present moment, so the host is asked for what it has and not to wait for
  // more.
  host_->Wait(host_->WallNow(), input);
  Pend(input);
  next_look_ = SteadyNow() + kLookEvery;
}

void ApartRun::Pend(const std::vector<ViewerInput>& input) {
  for (const ViewerInput& in : input) {
    // The grace counts from when the quit is seen here, not from when the run takes it, so a busy
    // run gets no extra time.
    if (std::holds_alternative<ViewerQuit>(in) && !quit_since_) quit_since_ = SteadyNow();
    // A seek replaces one just before it: only where a drag ends matters.
    if (std::holds_alternative<SeekTo>(in) && !pending_.empty() &&
        std::holds_alternative<SeekTo>(pending_.back())) {
      // Seeks to 10, 20 and 30 in a row leave only 30; with another input between two seeks, both
      // stay.
      pending_.back() = in;
    } else {
      pending_.push_back(in);
    }
  }
}

std::vector<ViewerInput> ApartRun::TakePending() {
  std::vector<ViewerInput> taken;
  while (!pending_.empty()) {
    taken.push_back(pending_.front());
    pending_.pop_front();
    // The time command itself is included. From a seek, command A, a seek and command B, the first
    // call takes the seek and A, the next call the rest.
    if (std::holds_alternative<TimeCommand>(taken.back())) break;
  }
  return taken;
}

int ApartRun::RunGone() {
  if (ended_) return Finish(*ended_);
  std::optional<int> signal = crashed_;
  if (!signal) {
    const auto live = std::find_if(processes_.held().begin(), processes_.held().end(),
                                   [this](const RunProcess& p) { return p.pid == live_pid_; });
    // A signal that cannot be caught, such as SIGKILL, sends no kCrashed frame, so it is looked
    // for in how the process ended.
    if (live != processes_.held().end()) signal = RunProcesses::EndingSignal(*live);
  }
  // Output already written to stdout goes out ahead of the message on standard error.
  std::fflush(stdout);
  if (signal) {
    std::fprintf(stderr, "%s: the cartoon stopped: its run ended on %s\n", program_.c_str(),
                 SignalText(*signal).c_str());
  } else {
    std::fprintf(stderr, "%s: the cartoon stopped: its run ended without a word\n",
                 program_.c_str());
  }
  return Finish(kExitRunFailed);
}

// Serve's returns all come through here, so checkpoints still waiting end along with the live run.
int ApartRun::Finish(int code) {
  processes_.EndAll();
  return code;
}

}  // namespace pc
