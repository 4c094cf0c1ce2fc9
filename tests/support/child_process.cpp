/*
 * Runs a program as a child of the test, on a pseudo-terminal or with stdout and stderr on two
 * pipes, and gathers its output and exit code. The constructor forks and keeps the parent's
 * descriptors; waiting then alternates between asking whether the child has ended and reading what
 * it wrote. A stored exit code means the child has been reaped, so the destructor kills and reaps
 * only a child without one.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/exit_codes.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> Environment(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    // Inherited entries with an overridden name are left out, so no name appears twice; the value
    // "<unset>" removes a variable altogether.
    if (!overrides.contains(entry.substr(0, entry.find('=')))) merged.push_back(entry);
  }
  for (const auto& [name, value] : overrides) {
    if (value != "<unset>") merged.push_back(name + "=" + value);
  }
  return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  // The pointers borrow the strings' own buffers, so the strings must stay alive and unchanged
  // until exec.
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

[[noreturn]] void Exec(const ChildOptions& o, std::vector<char*>& argv, std::vector<char*>& envp) {
  if (!o.cwd.empty() && chdir(o.cwd.c_str()) != 0) _exit(127);
  // The test runner's own signal settings are not the child's.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (o.before_exec) o.before_exec();
  execvpe(argv[0], argv.data(), envp.data());
  // _exit skips the exit handlers and buffered output copied from the test runner.
  _exit(127);
}

}  // namespace

Child::Child(const ChildOptions& o) {
  std::vector<std::string> args = o.argv;
  std::vector<std::string> env = Environment(o.env);
  std::vector<char*> argv = Pointers(args);
  std::vector<char*> envp = Pointers(env);
  if (o.terminal) {
    int master = -1;
    // One descriptor serves both directions here: Gather reads the output from it and Type writes
    // keys to it.
    pid_ = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid_ == 0) Exec(o, argv, envp);
    out_fd_ = master;
    return;
  }
  int out[2], err[2];
  // The originals close at exec, while the copies made by dup2 stay open as the child's output.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    Exec(o, argv, envp);
  }
  // With its own write ends open, the parent would never see the end of the output.
  close(out[1]);
  close(err[1]);
  out_fd_ = out[0];
  err_fd_ = err[0];
}

Child::~Child() {
  if (pid_ > 0 && !code_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int fd : {out_fd_, err_fd_}) {
    if (fd >= 0) close(fd);
  }
}

std::vector<pid_t> Child::Children() const {
  std::vector<pid_t> children;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    // /proc/PID/stat: "PID (NAME) STATE PPID ...", NAME in parentheses.
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    // The name may itself contain parentheses, so the last one ends it: "42 (a) b) S 7" gives
    // parent 7.
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream rest(stat.substr(name_end + 1));
    std::string state;
    pid_t parent = 0;
    if (rest >> state >> parent && parent == pid_) children.push_back(std::stoi(stat));
  }
  return children;
}

void Child::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

void Child::Stop(const StopWay& way) const {
  if (way.signal == 0) {
    // Byte 3 is Ctrl+C, which a terminal in its usual mode turns into SIGINT.
    Type("\x03");
  } else {
    Signal(way.signal);
  }
}

void Child::Type(const std::string& bytes) const {
  if (out_fd_ >= 0) (void)!write(out_fd_, bytes.data(), bytes.size());
}

termios Child::TerminalSettings() const {
  termios settings{};
  tcgetattr(out_fd_, &settings);
  return settings;
}

void Child::Gather(int timeout_ms) {
  pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
  const nfds_t count = err_fd_ >= 0 ? 2 : 1;
  if (poll(fds, count, timeout_ms) <= 0) return;
  char buffer[4096];
  for (nfds_t i = 0; i < count; ++i) {
    if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
    const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0) (i == 0 ? out_ : err_).append(buffer, static_cast<std::size_t>(n));
  }
}

std::optional<int> Child::Wait(std::chrono::milliseconds limit) {
  const auto until = Clock::now() + limit;
  while (!code_ && pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      code_ = WIFEXITED(status) ? WEXITSTATUS(status) : pc::ExitForSignal(WTERMSIG(status));
      break;
    }
    if (Clock::now() >= until) break;
    // Reading while waiting keeps the child from blocking on a full pipe.
    Gather(10);
  }
  // What is left in the pipes once it ended.
  if (code_) {
    // Each call takes at most 4096 bytes from a stream, so twenty take up to 81920.
    for (int i = 0; i < 20; ++i) Gather(0);
  }
  return code_;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

bool ProcessExists(pid_t pid) {
  // Signal 0 is not delivered and only tests the process; EPERM means that it exists but may not
  // be signalled.
  return kill(pid, 0) == 0 || errno == EPERM;
}
