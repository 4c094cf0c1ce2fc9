#include "program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "base/environment.h"
#include "base/exit_codes.h"
#include "base/install_layout.h"
#include "base/stop_signals.h"
#include "frontends/headless/recording_files.h"
#include "machine/machine_settings.h"

extern char** environ;

namespace cartoons {

namespace {

// The program being run, for the signal handler; 0 while there is none.
std::atomic<pid_t> running_program{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

extern "C" void PassOn(int signal) {
  const pid_t pid = running_program.load();
  if (pid > 0) kill(pid, signal);
}

// While it lives, the stop signals sent to the launcher (Ctrl+C's SIGINT,
// SIGTERM, SIGHUP: pc::kStopSignals) go on to the program, which ends in
// order and exits with its own code; the launcher waits for that. A SIGINT
// or SIGHUP ignored (in the background of a shell without job control,
// under nohup) stays ignored, by the program too.
class PassStopSignalsOn {
 public:
  PassStopSignalsOn() { pc::CatchStopSignals(PassOn, previous_); }
  ~PassStopSignalsOn() {
    running_program.store(0);
    pc::RestoreStopSignals(previous_);
  }
  PassStopSignalsOn(const PassStopSignalsOn&) = delete;
  PassStopSignalsOn& operator=(const PassStopSignalsOn&) = delete;

 private:
  pc::StopSignalActions previous_{};
};

// The stop signals held back while it lives, and let through once it goes
// (whatever the launcher was started with): those that came meanwhile are
// delivered then.
class HoldStopSignals {
 public:
  HoldStopSignals() {
    sigemptyset(&stop_);
    for (const int signal : pc::kStopSignals) sigaddset(&stop_, signal);
    sigprocmask(SIG_BLOCK, &stop_, nullptr);
  }
  ~HoldStopSignals() { sigprocmask(SIG_UNBLOCK, &stop_, nullptr); }
  HoldStopSignals(const HoldStopSignals&) = delete;
  HoldStopSignals& operator=(const HoldStopSignals&) = delete;

 private:
  sigset_t stop_{};
};

namespace fs = std::filesystem;

// The settings the launcher's options stand for, never passed on from its
// own environment; with them, each export's (pc::kExports) and each that
// leaves a file out (pc::kEveryRecordingFiles).
constexpr std::array<std::string_view, 16> kLauncherSettings = {
    "CARTOONS_FRONTEND",   "CARTOONS_OUT",   "CARTOONS_KEYS",    "CARTOONS_UNTIL",
    "CARTOONS_FROM",       "CARTOONS_SHOTS", "CARTOONS_PROFILE", "CARTOONS_SCALE",
    "CARTOONS_FULLSCREEN", "CARTOONS_MUTE",  "CARTOONS_FILTER",  "CARTOONS_MONITOR",
    "CARTOONS_AT",         "CARTOONS_SPEED", "CARTOONS_PAUSED",  "CARTOONS_EXIT_AT_END"};

bool IsLauncherSetting(std::string_view name) {
  return std::find(kLauncherSettings.begin(), kLauncherSettings.end(), name) !=
             kLauncherSettings.end() ||
         std::any_of(std::begin(pc::kExports), std::end(pc::kExports),
                     [name](const pc::RecordingExport& e) { return name == e.setting; }) ||
         std::any_of(std::begin(pc::kEveryRecordingFiles), std::end(pc::kEveryRecordingFiles),
                     [name](const pc::RecordingFile& f) {
                       return f.leave_out_setting != nullptr && name == f.leave_out_setting;
                     });
}

// The launcher's environment less the settings its options stand for, with
// `settings` in their place.
std::vector<std::string> ProgramEnvironment(const Settings& settings) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    const std::string name(entry.substr(0, entry.find('=')));
    if (!IsLauncherSetting(name) && !settings.contains(name)) env.emplace_back(entry);
  }
  for (const auto& [name, value] : settings) env.push_back(name + "=" + value);
  return env;
}

// In the child, after fork: the program, started in `dir`. It ends when the
// launcher does, however the launcher ends (SIGTERM, as if passed on), and
// starts with the stop signals still held back, until it catches them
// (base/stop_signals.h). Where it cannot be started, the reason goes into
// `report`. Only calls safe after a fork.
[[noreturn]] void ExecProgram(const char* program, const char* dir, char* const argv[],
                              char* const envp[], pid_t launcher, int report) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The launcher may have ended before that took hold.
  if (getppid() != launcher) _exit(pc::kExitTerminated);
  if (chdir(dir) == 0) execve(program, argv, envp);
  const int error = errno;
  (void)!write(report, &error, sizeof error);
  _exit(127);
}

// Starts the program at `program` in `dir`; its process id, or the reason
// it could not be started.
pc::Expected<pid_t> StartProgram(const std::string& program, const std::string& dir,
                                 char* const argv[], char* const envp[]) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    return pc::Missing("cannot start " + program + ": " + std::strerror(errno));
  }
  const pid_t launcher = getpid();
  const pid_t pid = fork();
  if (pid == 0) ExecProgram(program.c_str(), dir.c_str(), argv, envp, launcher, report[1]);
  const int fork_error = errno;
  close(report[1]);
  int error = pid < 0 ? fork_error : 0;
  if (pid > 0) {
    // The report's end closes as the program starts (close on exec), or
    // brings the reason it could not.
    ssize_t n = 0;
    while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    if (n != static_cast<ssize_t>(sizeof error)) error = 0;
    if (error != 0) waitpid(pid, nullptr, 0);
  }
  close(report[0]);
  if (error != 0) return pc::Missing("cannot start " + program + ": " + std::strerror(error));
  return pid;
}

// Waits for the program to end; its exit code.
pc::Expected<int> WaitForProgram(pid_t pid) {
  // Waited for first without taking its exit: until it is taken, its id is
  // not another process's, so a signal passed on cannot reach a stranger.
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR)
      return pc::Invalid(std::string("lost the program: ") + std::strerror(errno));
  }
  running_program.store(0);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR)
      return pc::Invalid(std::string("lost the program: ") + std::strerror(errno));
  }
  if (WIFSIGNALED(status)) return pc::ExitForSignal(WTERMSIG(status));
  return WEXITSTATUS(status);
}

}  // namespace

fs::path BinDirectory() {
  return pc::ProgramDirectory();
}

bool IsBuilt(const Cartoon& cartoon) {
  const fs::path program = BinDirectory() / cartoon.name;
  return fs::is_regular_file(program) && access(program.c_str(), X_OK) == 0;
}

pc::Expected<int> RunCartoon(const Cartoon& cartoon, const Settings& settings) {
  const std::string program = (BinDirectory() / cartoon.name).string();
  const pc::Expected<std::string> driver_dir = pc::ReadDriverDirectory();
  if (!driver_dir) return driver_dir.error();
  Settings passed = settings;
  // A driver directory given relative is the caller's, not the program's.
  if (!pc::Env("CARTOONS_DRIVER_DIR").empty()) passed["CARTOONS_DRIVER_DIR"] = *driver_dir;

  // The settings the launcher's options stand for come from those options
  // alone, never from an inherited variable behind the launcher's back.
  std::vector<std::string> env = ProgramEnvironment(passed);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string arg0(cartoon.name);
  char* argv[] = {arg0.data(), nullptr};

  // Held from before they are caught until the program's id is known to
  // pass them on, so that none comes while there is nobody to pass it to;
  // the program itself gets them once it can end in order.
  std::optional<HoldStopSignals> while_it_starts(std::in_place);
  const PassStopSignalsOn while_the_program_runs;
  // The program starts in the folder that holds its driver files, as it
  // was started from its own folder on the period machine.
  const pc::Expected<pid_t> pid = StartProgram(program, *driver_dir, argv, envp.data());
  if (pid) running_program.store(*pid);
  while_it_starts.reset();
  if (!pid) return pid.error();
  return WaitForProgram(*pid);
}

}  // namespace cartoons
