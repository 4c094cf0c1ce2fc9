/*
 * Runs programs under test as child processes and reads back what their windows or picture files
 * show. PlayedProgram starts its child with the environment PlayOptions builds, polls the display
 * until the window turns up, and on destruction stops the child and removes its settings folder.
 * RunToEnd serves programs that finish by themselves, and Record builds on it. Open has to run
 * before a test uses display_ or dir_, which TearDown releases. Failures come back as -1, an empty
 * image or no window, so callers check before going on.
 */
#include "played_program.h"

#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <map>
#include <stdexcept>
#include <thread>

#include "frontends/window/timeline_bar.h"
#include "frontends/window/window_frontend.h"
#include "png_reader.h"

namespace pc::test {
namespace {

// NAME=value settings as a map, the first of a name kept.
std::map<std::string, std::string> Settings(const std::vector<std::string>& settings) {
  std::map<std::string, std::string> env;
  for (const std::string& setting : settings) {
    const std::size_t equals = setting.find('=');
    // Without an equals sign the whole text is the name, with an empty value. Only the first sign
    // splits: "A=b=c" sets A to "b=c".
    env.emplace(setting.substr(0, equals),
                equals == std::string::npos ? "" : setting.substr(equals + 1));
  }
  return env;
}

std::filesystem::path NewConfigDir() {
  // The process id keeps test processes running side by side apart, the counter the programs
  // played within one.
  static int played = 0;
  return std::filesystem::temp_directory_path() /
         ("played-config-" + std::to_string(getpid()) + "-" + std::to_string(++played));
}

ChildOptions PlayOptions(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extra,
                         const std::filesystem::path& config) {
  ChildOptions o;
  o.argv = argv;
  o.env = Settings(extra);
  // emplace leaves a name that is already there, so `extra` wins over these three; assigning would
  // override it.
  o.env.emplace("CARTOONS_FRONTEND", "window");
  o.env.emplace("SDL_AUDIODRIVER", "dummy");
  o.env.emplace("XDG_CONFIG_HOME", config.string());
  return o;
}

}  // namespace

RgbImage AboveTheBar(const RgbImage& image) {
  if (image.width <= 0) return image;
  const int rows = LayOutBar({}, {image.width, image.height}).bar.y;
  RgbImage above;
  above.Resize(image.width, rows);
  // Pixels are stored row by row from the top, three bytes each, so the first width * rows * 3
  // bytes are the rows above the bar.
  std::copy_n(image.rgb.begin(), above.rgb.size(), above.rgb.begin());
  return above;
}

int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
  ChildOptions o;
  o.argv = argv;
  o.env = Settings(extra);
  Child child(o);
  if (!child.started()) return -1;
  const std::optional<int> code = child.Wait(milliseconds(60000));
  std::cerr << child.err();
  return code.value_or(-1);
}

RgbImage ReadPng(const std::filesystem::path& path) {
  try {
    // The leading :: is needed: without it the name finds this function, not the global reader.
    Png png = ::ReadPng(path.string());
    return {png.width, png.height, std::move(png.rgb)};
  } catch (const std::runtime_error&) {
    return {};
  }
}

RgbImage CaptureSoon(Display* display, Window window) {
  RgbImage shot = CaptureWindow(display, window);
  // At most ten more tries, about 100 ms of waiting in all.
  for (int retry = 0; retry < 10 && shot.width == 0; ++retry) {
    std::this_thread::sleep_for(milliseconds(10));
    shot = CaptureWindow(display, window);
  }
  return shot;
}

// Members are initialised in the order the class declares them: config_ before child_, whose
// options use it, and started_ before the launch, so the ten seconds below include it.
PlayedProgram::PlayedProgram(Display* display, const std::string& name,
                             const std::vector<std::string>& argv,
                             const std::vector<std::string>& extra, bool any_process)
    : display_(display),
      config_(NewConfigDir()),
      started_(Clock::now()),
      child_(PlayOptions(argv, extra, config_)) {
  const auto until = started_ + milliseconds(10000);
  while (child_.started() && !window_ && Clock::now() < until) {
    window_ = FindProgramWindow(display_, name,
                                any_process ? std::nullopt : std::optional<long>(child_.pid()));
    if (!window_) std::this_thread::sleep_for(milliseconds(20));
  }
}

PlayedProgram::~PlayedProgram() {
  // SIGTERM first: the launcher passes it on to the program it started. One
  // still running after that is killed with the child.
  if (!child_.Wait(milliseconds(0))) {
    child_.Signal(SIGTERM);
    // Gives it time to end in order before its standard error is printed.
    child_.Wait(milliseconds(5000));
  }
  std::cerr << child_.err();
  std::error_code ec;
  // The error_code form doesn't throw on a failed removal; an exception leaving a destructor would
  // end the whole test program.
  std::filesystem::remove_all(config_, ec);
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
    // GTEST_SKIP returns from here at once, leaving dir_ empty; TearDown still runs then, hence
    // its check.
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
  // The tests expect 124 from a recording cut off at `until` and 0 from one that ended before it.
  return RunToEnd(argv);
}

}  // namespace pc::test
