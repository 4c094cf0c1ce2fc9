// Child processes for the fault tests, started with fork and exec so that a
// test can set a child up first (a file size limit, another user, a mount),
// give it a terminal of its own, type into that terminal, signal it, and
// wait for it while its output is gathered.
//
//   ChildOptions o;
//   o.argv = {CARTOONS_BIN_DIR "/cartoons", "record", "spaceship", "--out", dir};
//   o.terminal = true;
//   Child child(o);
//   child.Type("\x03");                       // Ctrl+C at its terminal
//   std::optional<int> code = child.Wait(std::chrono::seconds(10));
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A way to stop a running child from outside, and the exit code it must end
// with: Ctrl+C typed at its terminal (`signal` 0, which signals its whole
// process group), or `signal` sent to the child alone.
struct StopWay {
  const char* what;
  int signal;
  int code;
};
inline constexpr StopWay kStopWays[] = {
    {"Ctrl+C at the terminal", 0, 130},
    {"SIGINT to the launcher", SIGINT, 130},
    {"SIGTERM to the launcher", SIGTERM, 143},
    {"SIGHUP to the launcher", SIGHUP, 129},
};

struct ChildOptions {
  std::vector<std::string> argv;  // argv[0]: the program's path, or its name on PATH
  // Variables added to or replacing the test's environment; "<unset>"
  // removes one.
  std::map<std::string, std::string> env;
  std::string cwd;                    // empty: the test's own
  std::function<void()> before_exec;  // runs in the child just before exec
  // Standard input and output on a new pseudo-terminal, the child leading
  // a session on it (Ctrl+C typed there signals its process group);
  // otherwise standard output and error go to pipes.
  bool terminal = false;
};

class Child {
 public:
  explicit Child(const ChildOptions& options);
  ~Child();  // a child still running is killed
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // The processes the child has started and not yet reaped.
  std::vector<pid_t> Children() const;
  void Signal(int signal) const;
  // Stops the child the way `way` says.
  void Stop(const StopWay& way) const;
  // Writes `bytes` to the child's terminal as if typed there.
  void Type(const std::string& bytes) const;
  // The settings of the child's terminal, as the child left them.
  termios TerminalSettings() const;
  // The exit code (128 + the signal that ended it), or nullopt when it
  // still runs after `limit`; output is gathered meanwhile.
  std::optional<int> Wait(std::chrono::milliseconds limit);

  const std::string& out() const { return out_; }  // with a terminal: all it showed
  const std::string& err() const { return err_; }

 private:
  void Gather(int timeout_ms);

  pid_t pid_ = -1;
  int out_fd_ = -1;  // the terminal's master side, or the standard output pipe
  int err_fd_ = -1;
  std::optional<int> code_;
  std::string out_;
  std::string err_;
};

// Whether two terminal settings have the same input, output, control and
// local modes.
bool SameModes(const termios& a, const termios& b);

// Whether a process of this id exists (a zombie not yet reaped counts).
bool ProcessExists(pid_t pid);
