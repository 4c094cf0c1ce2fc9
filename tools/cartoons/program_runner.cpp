#include "program_runner.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace cartoons {

namespace {

// Ignores Ctrl+C in the launcher for as long as it lives.
class IgnoreInterrupts {
 public:
  IgnoreInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &previous_);
  }
  ~IgnoreInterrupts() { sigaction(SIGINT, &previous_, nullptr); }
  IgnoreInterrupts(const IgnoreInterrupts&) = delete;
  IgnoreInterrupts& operator=(const IgnoreInterrupts&) = delete;

 private:
  struct sigaction previous_ {};
};

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 12> kLauncherSettings = {
    "CARTOONS_FRONTEND",   "CARTOONS_OUT",   "CARTOONS_KEYS",    "CARTOONS_UNTIL",
    "CARTOONS_SHOTS",      "CARTOONS_VIDEO", "CARTOONS_PROFILE", "CARTOONS_SCALE",
    "CARTOONS_FULLSCREEN", "CARTOONS_MUTE",  "CARTOONS_FILTER",  "CARTOONS_MONITOR"};

}  // namespace

fs::path BinDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

bool IsBuilt(const Cartoon& cartoon) {
  const fs::path program = BinDirectory() / cartoon.name;
  return fs::is_regular_file(program) && access(program.c_str(), X_OK) == 0;
}

int RunCartoon(const Cartoon& cartoon, const std::map<std::string, std::string>& settings,
               std::string& error) {
  const fs::path bin = BinDirectory();
  const std::string program = (bin / cartoon.name).string();

  // The settings the launcher's options stand for come from those options
  // alone, never from an inherited variable behind the launcher's back.
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry = *e;
    const std::string_view name = entry.substr(0, entry.find('='));
    if (std::find(kLauncherSettings.begin(), kLauncherSettings.end(), name) ==
        kLauncherSettings.end()) {
      env.emplace_back(entry);
    }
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
  // given by CARTOONS_DRIVER_DIR, or the programs' own.
  const char* driver_dir = std::getenv("CARTOONS_DRIVER_DIR");
  const std::string start_dir =
      driver_dir != nullptr && *driver_dir != '\0' ? std::string(driver_dir) : bin.string();
  posix_spawn_file_actions_addchdir_np(&actions, start_dir.c_str());
  pid_t pid = 0;
  // Ctrl+C in the terminal is the program's to handle (it ends the cartoon
  // and exits with its own code); the launcher waits for that code.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &interrupt);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  const IgnoreInterrupts while_the_program_runs;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    error = "cannot start " + program + ": " + std::strerror(rc);
    return -1;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      error = std::string("lost the program: ") + std::strerror(errno);
      return -1;
    }
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace cartoons
