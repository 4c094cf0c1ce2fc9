#include "program_runner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "base/exit_codes.h"
#include "base/install_layout.h"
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

// While it lives, Ctrl+C (SIGINT) and SIGTERM sent to the launcher go on to
// the program, which ends in order and exits with its own code; the
// launcher waits for that. Signals that come while the program is being
// started are held until it runs.
class PassStopSignalsOn {
 public:
  PassStopSignalsOn() {
    struct sigaction pass {};
    pass.sa_handler = PassOn;
    sigemptyset(&pass.sa_mask);
    sigaction(SIGINT, &pass, &previous_interrupt_);
    sigaction(SIGTERM, &pass, &previous_terminate_);
  }
  ~PassStopSignalsOn() {
    running_program.store(0);
    sigaction(SIGINT, &previous_interrupt_, nullptr);
    sigaction(SIGTERM, &previous_terminate_, nullptr);
  }
  PassStopSignalsOn(const PassStopSignalsOn&) = delete;
  PassStopSignalsOn& operator=(const PassStopSignalsOn&) = delete;

 private:
  struct sigaction previous_interrupt_ {};
  struct sigaction previous_terminate_ {};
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

}  // namespace

fs::path BinDirectory() {
  return pc::ProgramDirectory();
}

bool IsBuilt(const Cartoon& cartoon) {
  const fs::path program = BinDirectory() / cartoon.name;
  return fs::is_regular_file(program) && access(program.c_str(), X_OK) == 0;
}

pc::Expected<int> RunCartoon(const Cartoon& cartoon, const Settings& settings) {
  const fs::path bin = BinDirectory();
  const std::string program = (bin / cartoon.name).string();
  const pc::Expected<std::string> driver_dir = pc::ReadDriverDirectory();
  if (!driver_dir) return driver_dir.error();

  // The settings the launcher's options stand for come from those options
  // alone, never from an inherited variable behind the launcher's back.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    const std::string_view name = entry.substr(0, entry.find('='));
    if (!IsLauncherSetting(name)) env.emplace_back(entry);
  }
  for (const auto& [name, value] : settings) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string arg0(cartoon.name);
  char* argv[] = {arg0.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The program starts in the folder that holds its driver files, as it was
  // started from its own folder on the period machine: the driver directory
  // given by CARTOONS_DRIVER_DIR, or the collection's data directory.
  posix_spawn_file_actions_addchdir_np(&actions, driver_dir->c_str());
  // The program starts with the stop signals at their defaults and
  // unblocked, whatever the launcher was started with.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  sigset_t unblocked;
  const PassStopSignalsOn while_the_program_runs;
  sigprocmask(SIG_BLOCK, &stop_signals, &unblocked);
  sigdelset(&unblocked, SIGINT);
  sigdelset(&unblocked, SIGTERM);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigdefault(&attributes, &stop_signals);
  posix_spawnattr_setsigmask(&attributes, &unblocked);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc == 0) running_program.store(pid);
  sigprocmask(SIG_UNBLOCK, &stop_signals, nullptr);
  if (rc != 0) return pc::Missing("cannot start " + program + ": " + std::strerror(rc));
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      return pc::Invalid(std::string("lost the program: ") + std::strerror(errno));
    }
  }
  if (WIFSIGNALED(status)) return pc::ExitForSignal(WTERMSIG(status));
  return WEXITSTATUS(status);
}

}  // namespace cartoons
