#include "played_program.h"

#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "base/exit_codes.h"
#include "frontends/window/window_frontend.h"

extern char** environ;

namespace pc::test {

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
  std::vector<std::string> env_strings(extra);
  for (char** e = environ; *e != nullptr; ++e) env_strings.emplace_back(*e);
  std::vector<char*> env;
  for (std::string& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> args(argv);
  std::vector<char*> arg_ptrs;
  for (std::string& s : args) arg_ptrs.push_back(s.data());
  arg_ptrs.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, arg_ptrs[0], nullptr, nullptr, arg_ptrs.data(), env.data()) != 0) {
    return -1;
  }
  return pid;
}

std::optional<int> WaitExit(pid_t pid, milliseconds limit) {
  const auto until = Clock::now() + limit;
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : ExitForSignal(WTERMSIG(status));
    }
    std::this_thread::sleep_for(milliseconds(10));
  } while (Clock::now() < until);
  return std::nullopt;
}

int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
  const pid_t pid = Spawn(argv, extra);
  if (pid < 0) return -1;
  return WaitExit(pid, milliseconds(60000)).value_or(-1);
}

RgbImage ReadPng(const std::filesystem::path& path) {
  RgbImage out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return out;
  image.format = PNG_FORMAT_RGB;
  out.Resize(static_cast<int>(image.width), static_cast<int>(image.height));
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) out = {};
  return out;
}

RgbImage CaptureSoon(Display* display, Window window) {
  RgbImage shot = CaptureWindow(display, window);
  for (int retry = 0; retry < 10 && shot.width == 0; ++retry) {
    std::this_thread::sleep_for(milliseconds(10));
    shot = CaptureWindow(display, window);
  }
  return shot;
}

PlayedProgram::PlayedProgram(Display* display, const std::string& name,
                             const std::vector<std::string>& argv,
                             const std::vector<std::string>& extra, bool any_process)
    : display_(display) {
  std::vector<std::string> env = {"CARTOONS_FRONTEND=window", "SDL_AUDIODRIVER=dummy"};
  env.insert(env.end(), extra.begin(), extra.end());
  static int played = 0;
  config_ = std::filesystem::temp_directory_path() /
            ("played-config-" + std::to_string(getpid()) + "-" + std::to_string(++played));
  env.push_back("XDG_CONFIG_HOME=" + config_.string());
  started_ = Clock::now();
  pid_ = Spawn(argv, env);
  const auto until = started_ + milliseconds(10000);
  while (pid_ > 0 && !window_ && Clock::now() < until) {
    window_ =
        FindProgramWindow(display_, name, any_process ? std::nullopt : std::optional<long>(pid_));
    if (!window_) std::this_thread::sleep_for(milliseconds(20));
  }
}

PlayedProgram::~PlayedProgram() {
  if (pid_ > 0 && !exit_code_) {
    // SIGTERM first: the launcher passes it on to the program it started.
    kill(pid_, SIGTERM);
    if (!test::WaitExit(pid_, milliseconds(5000))) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(config_, ec);
}

std::optional<int> PlayedProgram::WaitExit(milliseconds limit) {
  exit_code_ = test::WaitExit(pid_, limit);
  return exit_code_;
}

bool PlayedProgram::WaitForTitle(const std::string& title, milliseconds limit) const {
  const auto until = Clock::now() + limit;
  while (window_ && Clock::now() < until) {
    if (WindowTitle(display_, *window_) == title) return true;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return false;
}

void PlayedCartoonTest::Open(std::initializer_list<const char*> programs, const std::string& tag) {
  for (const char* program : programs) {
    if (!std::filesystem::exists(kBinDir / program)) GTEST_SKIP() << program << " is not built";
  }
  if (!WindowDisplayPresent()) GTEST_SKIP() << "no display";
  display_ = OpenDisplay();
  if (display_ == nullptr) GTEST_SKIP() << "no X display";
  MovePointerAway(display_);
  dir_ = std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir_);
}

void PlayedCartoonTest::TearDown() {
  CloseDisplay(display_);
  if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

int Record(const std::string& name, const std::filesystem::path& dir,
           const std::vector<std::string>& shots, const std::string& until) {
  std::vector<std::string> argv = {
      (kBinDir / "cartoons").string(), "record", name, "--out", dir.string(), "--until", until};
  for (const std::string& shot : shots) {
    argv.push_back("--shot");
    argv.push_back(shot);
  }
  return RunToEnd(argv);
}

}  // namespace pc::test
