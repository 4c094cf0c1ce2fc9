// The window as a player's host, in this process, on the X display the
// tests run under (xvfb-run): what it shows, the viewer's input it gives, its
// waits, its sound and its overlays. Every test skips without a display.
#include "frontends/window/window_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "base/exit_codes.h"
#include "base/stop_signals.h"
#include "clock/profile.h"
#include "frontends/window/timeline_bar.h"
#include "frontends/window/window_frontend.h"
#include "pc/console.h"
#include "pc/graph.h"
#include "pc/program.h"
#include "pc/runtime.h"
#include "pixel_widths.h"
#include "played_program.h"
#include "x11_capture.h"

namespace pc {
namespace {

// A screen showing an asymmetric fixture: a white "F" on blue, and one
// differently coloured pixel in each corner, so flips, shifts, channel swaps
// and a wrong scale all show.
class FixtureScreen : public Screen {
 public:
  // The arguments are the native size of the mode, not a window's size: a 640 x 350 screen is 350
  // lines high before it is stretched to 4:3.
  FixtureScreen(int w, int h, int hz = 70) : w_(w), h_(h), hz_(hz) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  int refresh_hz() const override { return hz_; }
  // The moment asked for is ignored, so every call at one size draws the same picture. A test can
  // therefore render the screen again at time 0 and use the result as the native picture it
  // expects.
  void Render(Micros, RgbImage& out) const override {
    out.Resize(w_, h_);
    const auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
      // Rows follow each other without padding, three bytes a pixel: at width 640 the pixel (2, 1)
      // starts at byte (640 + 2) * 3 = 1926.
      std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(y) * w_ + x) * 3];
      p[0] = r;
      p[1] = g;
      p[2] = b;
    };
    // The corner pixels are set after this loop, because it paints every pixel and would cover
    // them with blue.
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        // The parts of the letter scale with the mode. At 640 x 350 the stem covers columns 160 to
        // 199 and rows 43 to 305, the top arm columns 160 to 479 and rows 43 to 71, and the middle
        // arm columns 160 to 319 and rows 175 to 203.
        const bool stem = x >= w_ / 4 && x < w_ / 4 + w_ / 16 && y >= h_ / 8 && y < h_ * 7 / 8;
        const bool top = x >= w_ / 4 && x < w_ * 3 / 4 && y >= h_ / 8 && y < h_ / 8 + h_ / 12;
        const bool mid = x >= w_ / 4 && x < w_ / 2 && y >= h_ / 2 && y < h_ / 2 + h_ / 12;
        if (stem || top || mid) {
          set(x, y, 255, 255, 255);
        } else {
          set(x, y, 0, 0, 170);
        }
      }
    }
    set(0, 0, 255, 0, 0);
    set(w_ - 1, 0, 0, 255, 0);
    set(0, h_ - 1, 255, 255, 0);
    set(w_ - 1, h_ - 1, 255, 0, 255);
  }

 private:
  int w_, h_, hz_;
};

// The 350-line mode as a one-pixel checkerboard of black and white.
class CheckerboardScreen : public FixtureScreen {
 public:
  CheckerboardScreen() : FixtureScreen(640, 350) {}
  void Render(Micros, RgbImage& out) const override {
    out.Resize(640, 350);
    for (int y = 0; y < 350; ++y) {
      // Even rows start at column 0 and odd rows at column 1, so neighbours differ both along a
      // row and down a column. Only the white pixels are written; the black ones are the bytes
      // Resize leaves there.
      for (int x = (y & 1); x < 640; x += 2) {
        std::fill_n(&out.rgb[(static_cast<std::size_t>(y) * 640 + x) * 3], 3, 255);
      }
    }
  }
};

constexpr Micros kMs = kMicrosPerMilli;
namespace fs = std::filesystem;

// Gives an input as text, so that two inputs of different kinds can be compared with EXPECT_EQ and
// a mismatch can be read. KeyStroke{13, 0x1C} becomes "key 13/28". What is none of the three kinds
// tested for comes out as "quit".
std::string Show(const ViewerInput& in) {
  if (const auto* key = std::get_if<KeyStroke>(&in)) {
    return "key " + std::to_string(key->ascii) + "/" + std::to_string(key->scan);
  }
  if (const auto* command = std::get_if<TimeCommand>(&in)) {
    return "time command " + std::to_string(static_cast<int>(*command));
  }
  if (const auto* seek = std::get_if<SeekTo>(&in)) return "seek to " + std::to_string(seek->t);
  return "quit";
}

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already chosen in the environment. It has to be set
    // before a window opens, since SDL reads it when its audio starts; the dummy driver needs no
    // sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!WindowDisplayPresent()) GTEST_SKIP() << "no display";
  }

  // A muted window of `scale` x 640 x 480 (0: the default size).
  static std::unique_ptr<WindowHost> OpenMuted(int scale) {
    WindowOptions settings;
    settings.scale = scale;
    settings.mute = true;
    return Open(settings);
  }

  // ASSERT macros need a void function, so a failed open is recorded here without ending the test
  // and null is returned. Each caller must check for null before it uses the window.
  static std::unique_ptr<WindowHost> Open(const WindowOptions& options) {
    Expected<std::unique_ptr<WindowHost>> host = WindowHost::Open("fixture", options);
    // The message is evaluated only when the check fails, so the error is asked for only when
    // there is one.
    EXPECT_TRUE(host) << host.error().message;
    return host ? std::move(*host) : nullptr;
  }

  // Opens a muted window of `scale` x 640 x 480 in `look`, and finds its
  // X11 window for capture. A window that does not open fails the test and
  // one that is not an X11 window skips it: the caller returns unless
  // Opened().
  void OpenCaptured(int scale, PictureLook look = {}) {
    WindowOptions settings;
    settings.scale = scale;
    settings.look = look;
    settings.mute = true;
    // The earlier window is closed first. Assigning alone would open the new one while the old one
    // still stood, and display_ and window_ describe one window at a time.
    host_.reset();
    host_ = Open(settings);
    ASSERT_NE(host_, nullptr);
    if (!test::X11WindowOf(host_->window(), display_, window_)) GTEST_SKIP() << "not X11";
  }
  // An ASSERT or a skip inside OpenCaptured returns from that helper only, and the test body would
  // run on with no window to capture. This is how the body learns that it must return.
  bool Opened() const { return !HasFatalFailure() && !IsSkipped(); }

  // A picture put on view, as a player shows one.
  void ShowScreen(const Screen& screen) {
    host_->TakePicture(0, screen);
    host_->ShowPicture();
  }
  // The window's events handled for a while, as while a player waits; what
  // the viewer did meanwhile.
  static std::vector<ViewerInput> Settle(WindowHost& host, Micros how_long) {
    // A single Wait may come back early, for instance at a time command, so it is repeated until
    // the moment is reached and the inputs of all rounds are gathered in order. The end is worked
    // out once, so early returns don't lengthen the stay.
    std::vector<ViewerInput> input;
    const Micros until = host.WallNow() + how_long;
    while (host.WallNow() < until) host.Wait(until, input);
    return input;
  }
  RgbImage Capture() const { return test::CaptureWindow(display_, window_); }

  std::unique_ptr<WindowHost> host_;  // the window OpenCaptured opened
  // This is SDL's own connection, filled in by X11WindowOf. The fixture doesn't own it and must
  // not close it, and it is of use only while host_ has its window.
  test::Display* display_ = nullptr;
  test::Window window_ = 0;

  // The event is only queued here, and SDL copies it, so the local may go. The host sees it at its
  // next Wait, which lets a test line up a whole sequence first. A repeat other than 0 stands for
  // a key held down.
  static void PushKeyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
  }

  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most what the event's fixed buffer holds and always ends it with a zero, so a
    // longer text would be cut.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }

  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of one union, so the position must go into
    // the member that matches the type. Every type but motion is filled in as the left button.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
};

TEST_F(WindowHostTest, WindowSizeFollowsTheScale) {
  struct Case {
    int scale;
    int w, h;
  };
  // xvfb-run's screen is 1280 x 1024: the default 960 x 720 fits.
  for (const Case c : {Case{0, 960, 720}, Case{1, 640, 480}, Case{2, 1280, 960}}) {
    WindowOptions settings;
    settings.scale = c.scale;
    auto host = Open(settings);
    ASSERT_NE(host, nullptr);
    int w = 0;
    int h = 0;
    // The size is asked of SDL and not taken from the options, so it is what the window really
    // got: 640 x 480 times the scale, or one and a half times that for 0.
    SDL_GetWindowSize(host->window(), &w, &h);
    EXPECT_EQ(w, c.w) << "scale " << c.scale << ": expected width " << c.w << ", got " << w;
    EXPECT_EQ(h, c.h) << "scale " << c.scale << ": expected height " << c.h << ", got " << h;
    EXPECT_STREQ(SDL_GetWindowTitle(host->window()), "fixture");
  }
}

TEST_F(WindowHostTest, EveryModeIsShownFourThreeLetterboxed) {
  struct Case {
    int native_w, native_h;
    int window_w, window_h;
  };
  // Native size first, then the window's. The 4:3 picture in a 900 x 480 window is 640 x 480,
  // which leaves 260 columns for bars; in a 640 x 700 window it is again 640 x 480 and leaves 220
  // rows.
  const Case cases[] = {
      {640, 350, 640, 480},  // EGA lines stretched
      {640, 200, 640, 480},  // 200 lines stretched more
      {720, 400, 640, 480},  // the text mode squeezed sideways
      {640, 480, 640, 480},  // square pixels, one to one
      {640, 350, 900, 480},  // a wide window: bars left and right
      {640, 350, 640, 700},  // a tall window: bars above and below
  };
  OpenCaptured(1);
  if (!Opened()) return;
  for (const Case& c : cases) {
    // One window is resized from case to case, so the handle found by OpenCaptured stays good. The
    // size changes before the new screen is shown, and the Settle below lets the host handle the
    // resulting events before the capture.
    SDL_SetWindowSize(host_->window(), c.window_w, c.window_h);
    const FixtureScreen screen(c.native_w, c.native_h);
    ShowScreen(screen);
    Settle(*host_, 50 * kMs);
    RgbImage native;
    screen.Render(0, native);
    const RgbImage shot = Capture();
    ASSERT_EQ(shot.width, c.window_w);
    ASSERT_EQ(shot.height, c.window_h);
    std::string first;
    EXPECT_EQ(test::Differences(shot, test::InLetterbox(native, c.window_w, c.window_h), &first), 0)
        << c.native_w << "x" << c.native_h << " in " << c.window_w << "x" << c.window_h << ": "
        << first;
  }
}

TEST_F(WindowHostTest, EveryScreenPixelIsShownTheSameWidthAtEveryWindowSize) {
  OpenCaptured(1);
  if (!Opened()) return;
  const CheckerboardScreen screen;
  RgbImage native;
  screen.Render(0, native);
  // The picture comes once; each new size scales the picture on view. Both
  // fit the test's screen from where the window was opened, so it can be
  // read.
  ShowScreen(screen);
  for (const PixelSize size : {PixelSize{960, 720}, PixelSize{800, 600}}) {
    SDL_SetWindowSize(host_->window(), size.w, size.h);
    Settle(*host_, 50 * kMs);
    const RgbImage shot = Capture();
    const std::string where = std::to_string(size.w) + "x" + std::to_string(size.h);
    ASSERT_EQ(shot.width, size.w) << where;
    ASSERT_EQ(shot.height, size.h) << where;
    std::string first;
    EXPECT_EQ(test::Differences(shot, test::InLetterbox(native, size.w, size.h), &first), 0)
        << where << ": " << first;
    // The letterbox's first row lies wholly inside the checkerboard's first.
    const PixelRect fit = FitFourThree(size.w, size.h);
    // Red alone is kept, which is enough for black and white. As neighbouring columns alternate,
    // each screen column makes a run of its own, and columns that merged or vanished would change
    // the count of 640.
    std::vector<int> line;
    for (int x = fit.x; x < fit.x + fit.w; ++x) {
      line.push_back(shot.rgb[(static_cast<std::size_t>(fit.y) * shot.width + x) * 3]);
    }
    const std::vector<double> widths = test::MeasureWidths(line);
    ASSERT_EQ(widths.size(), 640u) << where << ": expected 640 columns, each edge soft over one "
                                   << "pixel at most";
    // 1.5 window pixels a column at 960 x 720 and 1.25 at 800 x 600. Neither is whole, so plain
    // repetition of pixels would give columns of unequal width.
    const double expected = fit.w / 640.0;
    EXPECT_LT(std::abs(test::WorstWidthError(widths, expected)), 0.02)
        << where << ": expected every column " << expected << " pixels wide, one is off by "
        << test::WorstWidthError(widths, expected);
  }
}

TEST_F(WindowHostTest, TheLookAskedForIsTheOneShown) {
  for (const PictureLook look :
       {PictureLook{ScaleFilter::kNearest, false}, PictureLook{ScaleFilter::kEven, true}}) {
    // The look is given when a window is opened, so each one gets a fresh window. At scale 2 it is
    // 1280 x 960, already 4:3, and the comparison has no bars in it.
    OpenCaptured(2, look);
    if (!Opened()) return;
    const FixtureScreen screen(640, 350);
    ShowScreen(screen);
    Settle(*host_, 30 * kMs);
    RgbImage native;
    screen.Render(0, native);
    std::string first;
    EXPECT_EQ(test::Differences(Capture(), test::InLetterbox(native, 1280, 960, look), &first), 0)
        << (look.monitor ? "the monitor's look" : "nearest") << ": " << first;
  }
}

TEST_F(WindowHostTest, CartoonKeysReachTheCartoonAndTimeKeysNeverDo) {
  WindowOptions settings;
  settings.scale = 1;
  settings.mute = true;
  auto host = Open(settings);
  ASSERT_NE(host, nullptr);
  // The literal is in two pieces because 'a' is a hex digit and would otherwise be taken into the
  // escape before it. The three bytes are two characters, and must come back as two key strokes.
  PushText(
      "\xD0\x96"
      "a");  // Жa
  // Return and the arrows bring no text event with them, so their key strokes must come from the
  // key-down event itself.
  PushKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  PushKeyDown(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE);
  PushKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);  // full screen
  // Time keys with the text input some systems send with them.
  PushKeyDown(SDLK_p, SDL_SCANCODE_P, KMOD_LALT);
  PushText("p");
  PushKeyDown(SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_LALT);
  PushText(".");
  PushKeyDown(SDLK_PERIOD, SDL_SCANCODE_PERIOD, KMOD_LALT, 1);  // held: steps on
  PushText(".");
  PushKeyDown(SDLK_p, SDL_SCANCODE_P, KMOD_LALT, 1);  // held: no second toggle
  PushText("p");
  // A time key without text input, then a letter: the letter's text is the
  // cartoon's.
  PushKeyDown(SDLK_h, SDL_SCANCODE_H, KMOD_LALT);
  PushKeyDown(SDLK_x, SDL_SCANCODE_X, KMOD_NONE);
  PushText("x");
  PushKeyDown(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_NONE);
  // The same key with different modifiers: with Alt and Shift it is the command kBack30, alone it
  // is the cartoon's stroke 0/0x4B.
  PushKeyDown(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LALT | KMOD_LSHIFT);
  PushKeyDown(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE);
  // One time command at a time: the first ends the first look.
  std::vector<ViewerInput> got;
  // A wait until now handles what is queued without sleeping. It stops after the first time
  // command with five inputs: two letters, Return, Up and kPlayPause. The rest stays queued for
  // the Settle below.
  host->Wait(host->WallNow(), got);
  EXPECT_EQ(got.size(), 5u);
  const std::vector<ViewerInput> rest = Settle(*host, 20 * kMs);
  got.insert(got.end(), rest.begin(), rest.end());
  // Twelve inputs are left of all that was pushed. Alt+Enter, the repeated Alt+P and the texts
  // that followed time keys leave nothing here, while the repeated Alt+Period counts as a second
  // step.
  const std::vector<ViewerInput> expected = {
      KeyStroke{0x86, 0x27},     KeyStroke{'a', 0x1E},    KeyStroke{13, 0x1C},
      KeyStroke{0, 0x48},        TimeCommand::kPlayPause, TimeCommand::kStepForward,
      TimeCommand::kStepForward, TimeCommand::kHelp,      KeyStroke{'x', 0x2D},
      TimeCommand::kPlayPause,   TimeCommand::kBack30,    KeyStroke{0, 0x4B},
  };
  // Fatal, because the loop below indexes both lists by the length of the expected one.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Show(got[i]), Show(expected[i])) << "input " << i;
  }
  // The SDL constant is a mask of more than one bit, so this asks for any of them to be set, and
  // the check after F11 for all of them to be clear.
  EXPECT_NE(SDL_GetWindowFlags(host->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u)
      << "Alt+Enter makes the window full screen";
  PushKeyDown(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  got = Settle(*host, 10 * kMs);
  EXPECT_TRUE(got.empty()) << "F11 is not a key for the program";
  EXPECT_EQ(SDL_GetWindowFlags(host->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u)
      << "F11 leaves full screen";
}

TEST_F(WindowHostTest, ClosingTheWindowIsAQuit) {
  // The two events reach the host by different routes: one names this window by its ID, the other
  // concerns the whole application. Each must give exactly one quit.
  for (const bool via_window_event : {true, false}) {
    WindowOptions settings;
    settings.mute = true;
    auto host = Open(settings);
    ASSERT_NE(host, nullptr);
    SDL_Event e{};
    if (via_window_event) {
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
      e.window.windowID = SDL_GetWindowID(host->window());
    } else {
      e.type = SDL_QUIT;
    }
    SDL_PushEvent(&e);
    std::vector<ViewerInput> got;
    // With no end to the wait, only the quit can bring it back; a close that was ignored would
    // hang the test here.
    host->Wait(kNever, got);
    ASSERT_EQ(got.size(), 1u) << (via_window_event ? "window close" : "SDL_QUIT");
    EXPECT_TRUE(std::holds_alternative<ViewerQuit>(got[0]));
  }
}

// A signal handler may portably write only a few kinds of object, and volatile sig_atomic_t is one
// of them.
volatile std::sig_atomic_t own_handler_calls = 0;
void OwnHandler(int) {
  own_handler_calls = own_handler_calls + 1;
}

// The machine the window's plays here run on.
MachineSettings FixtureMachine() {
  MachineSettings machine;
  machine.program = "fixture";
  machine.profile = FindProfile("instant");
  machine.driver_dir = CARTOONS_BIN_DIR;
  return machine;
}

// Draws a changing pixel at every tenth of a second for three seconds.
void Drawing() {
  std::int16_t driver = VGA;
  std::int16_t mode = VGAHi;
  InitGraph(driver, mode, DriverDirectory());
  // Thirty steps of 100 ms make the three seconds. The colour runs from 1 to 15 and starts over,
  // 15 at i = 14 and 1 again at i = 15, so it is never 0 and differs from one step to the next.
  for (std::int16_t i = 0; i < 30; ++i) {
    PutPixel(i, 0, static_cast<std::uint16_t>(1 + i % 15));
    Delay(100);
  }
  CloseGraph();
}

TEST_F(WindowHostTest, CtrlCEndsThePlayAndTheHandlerIsGivenBack) {
  // The handler found here is kept so that the last line can put it back for the tests that
  // follow. OwnHandler must be in place before the play opens, as it is the one the play has to
  // restore.
  auto* const before = std::signal(SIGINT, OwnHandler);
  {
    WindowOptions settings;
    settings.mute = true;
    Expected<std::unique_ptr<WindowPlay>> play =
        WindowPlay::Open(FixtureMachine(), settings, Drawing);
    ASSERT_TRUE(play) << play.error().message;
    // The signal comes before Play is called, so it must be remembered from the moment the play is
    // open. Play then returns kExitInterrupted instead of running the three seconds.
    std::raise(SIGINT);
    EXPECT_EQ((*play)->Play(), kExitInterrupted);
    EXPECT_EQ(own_handler_calls, 0) << "Ctrl+C goes to the window frontend while it lives";
  }
  // The block above has ended and destroyed the play, which is what gives the handler back. Inside
  // the block this signal would not have reached OwnHandler.
  std::raise(SIGINT);
  EXPECT_EQ(own_handler_calls, 1) << "the previous handler is restored";
  std::signal(SIGINT, before);
}

// The program is handed over as a function without arguments, so the test leaves the window's
// process ID here. It must be set before the play opens.
pid_t window_process = 0;
// Ends with 10 where the window is, 11 in a process of its own.
void SaysWhereItRuns() {
  Halt(getpid() == window_process ? 10 : 11);
}

TEST_F(WindowHostTest, TheWindowFrontendAsBuiltPlaysTheProgramInAProcessOfItsOwn) {
  window_process = getpid();
  WindowOptions settings;
  settings.mute = true;
  settings.player.exit_at_end = true;
  Expected<std::unique_ptr<WindowPlay>> play =
      WindowPlay::Open(FixtureMachine(), settings, SaysWhereItRuns);
  ASSERT_TRUE(play) << play.error().message;
  // The 11 shows two things at once: getpid() gave the program another ID than the window's, and
  // its exit code came back through Play.
  EXPECT_EQ((*play)->Play(), 11);
}

// User and system time of all threads of this process, in microseconds: 1 s and 250000 us give
// 1250000. Child processes are not in it.
Micros ProcessorTime() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * kMicrosPerSecond +
         usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
}

TEST_F(WindowHostTest, WaitSleepsUntilTheMomentOrAStopSignalAndCostsNoProcessorTime) {
  WindowOptions settings;
  settings.mute = true;
  auto host = Open(settings);
  ASSERT_NE(host, nullptr);
  std::vector<ViewerInput> got;
  Micros start = host->WallNow();
  host->Wait(start + 300 * kMs, got);
  Micros waited = host->WallNow() - start;
  EXPECT_TRUE(got.empty());
  // The lower bound allows one millisecond for rounding. The upper one is ten times the wait, so
  // that a busy machine doesn't fail the test.
  EXPECT_GE(waited, 299 * kMs) << "expected a wait of 300 ms, got " << waited << " us";
  EXPECT_LT(waited, 3000 * kMs) << "expected a wait of 300 ms, got " << waited << " us";

  // Waiting for the viewer alone, as when paused, until Ctrl+C.
  const StopSignalGuard stop_signals;
  // std::raise signals the thread that calls it, so the handler runs on this helper thread and not
  // on the one asleep in Wait. The wait must therefore notice the stop without having its own
  // system call interrupted.
  std::thread ctrl_c([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::raise(SIGINT);
  });
  start = host->WallNow();
  const Micros processor_before = ProcessorTime();
  host->Wait(kNever, got);
  waited = host->WallNow() - start;
  const Micros processor = ProcessorTime() - processor_before;
  // The thread must be joined before it is destroyed, or the process is terminated. Nothing
  // between its start and this line may leave the test early, which rules out an ASSERT there.
  ctrl_c.join();
  EXPECT_TRUE(got.empty());
  EXPECT_GE(waited, 450 * kMs) << "the wait ended before the signal";
  EXPECT_LT(waited, 650 * kMs) << "expected the wait to end within 50 ms of the signal at 500 ms, "
                               << "it took " << waited << " us";
  // A wait that polled without sleeping would use close to the whole 500 ms.
  EXPECT_LT(processor, 50 * kMs) << "expected next to no processor time in 0.5 s of waiting, got "
                                 << processor << " us";
}

TEST_F(WindowHostTest, SoundQueueStaysShortDoesNotRunDryAndClears) {
  WindowOptions settings;
  auto host = Open(settings);
  ASSERT_NE(host, nullptr);
  if (host->speaker() == nullptr) GTEST_SKIP() << "no audio device";
  // A frame's worth of a tone at every 70 Hz frame, queued once it is due.
  std::vector<std::int16_t> frame(kSoundRate / 70);
  // A square wave that changes sign every 50 samples, so one period is 100 samples long.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = (i / 50) % 2 == 0 ? 8000 : -8000;
  Micros least = kNever;
  const Micros period = kMicrosPerSecond / 70;
  const Micros start = host->WallNow();
  std::vector<ViewerInput> input;
  for (int n = 0; n < 70; ++n) {
    // Each moment is counted from the start and not from the frame before, so a late wake-up
    // doesn't push back the later ones: frame 10 is due at 10 * 14285 = 142850 us.
    host->Wait(start + n * period, input);
    host->QueueSound(frame);
    // The first five frames are left out, while the queue is still filling. Starting from kNever
    // makes the first value measured the least so far.
    if (n >= 5) least = std::min(least, host->speaker()->Queued());
  }
  // 50 ms is about three and a half frames of 14285 us.
  EXPECT_LT(host->speaker()->max_queued(), 50000)
      << "expected under 50 ms queued, got " << host->speaker()->max_queued() << " us";
  EXPECT_GT(least, 0) << "the queue ran dry";
  host->ClearSound();
  EXPECT_EQ(host->speaker()->Queued(), 0) << "a seek drops the sound queued";
}

TEST_F(WindowHostTest, MutedRunHasNoSound) {
  WindowOptions settings;
  settings.mute = true;
  auto host = Open(settings);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->speaker(), nullptr);
}

// A run of 40 s with a wait at 10 s, on view at 30 s.
struct KnownRun {
  KnownRun() {
    map.Learn({10 * kMicrosPerSecond, RunMark::Kind::kWait});
    map.LearnEnd({40 * kMicrosPerSecond, 0});
  }
  PlayerState State(bool help = false) const {
    PlayerState state;
    state.position = 30 * kMicrosPerSecond;
    state.map = map;
    state.help = help;
    return state;
  }
  RunMap map;
};

TEST_F(WindowHostTest, TheBarAndTheHelpShowInTheWindowNeverInThePictureAndLeaveItWhole) {
  OpenCaptured(1);
  if (!Opened()) return;
  const KnownRun run;
  host_->ShowState(run.State());
  const FixtureScreen screen(640, 350);
  ShowScreen(screen);
  RgbImage native;
  screen.Render(0, native);
  const RgbImage picture = test::InLetterbox(native, 640, 480);
  // The bar is taken to lie along the bottom edge, so its height alone gives the first row it
  // covers.
  const int bar_top = 480 - LayOutBar(run.State(), {640, 480}).bar.h;
  // The picture the scaler holds, as RGB, against the one expected.
  const auto scaled_is_the_picture = [&] {
    const Scaler& scaler = host_->scaler();
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const std::uint32_t word = reinterpret_cast<const std::uint32_t*>(scaler.row(y))[x];
        const std::uint8_t* want = &picture.rgb[(static_cast<std::size_t>(y) * 640 + x) * 3];
        // The scaler holds each pixel as a 32-bit word with red in bits 16 to 23, green in 8 to 15
        // and blue lowest, so the fixture's blue is 0x0000AA. Whole words are compared, so the top
        // byte must be 0 too.
        if (word != (std::uint32_t{want[0]} << 16 | std::uint32_t{want[1]} << 8 | want[2])) {
          return false;
        }
      }
    }
    return true;
  };
  // Whether the window's rows [top, bottom) are the picture's.
  const auto rows_are_the_picture = [&](const RgbImage& shot, int top, int bottom) {
    const std::size_t from = static_cast<std::size_t>(top) * 640 * 3;
    const std::size_t to = static_cast<std::size_t>(bottom) * 640 * 3;
    // Both images are 640 wide with no padding, so a band of rows is one unbroken stretch of
    // bytes. The width of the shot has to be checked before this is called.
    return std::equal(shot.rgb.begin() + from, shot.rgb.begin() + to, picture.rgb.begin() + from);
  };

  // The pointer is at row 100, far from the bar: a movement anywhere in the window must show it.
  PushMouse(SDL_MOUSEMOTION, 320, 100);
  Settle(*host_, 30 * kMs);
  ASSERT_TRUE(host_->bar_shown()) << "a mouse movement shows the bar";
  RgbImage shot = Capture();
  ASSERT_EQ(shot.width, 640);
  EXPECT_TRUE(rows_are_the_picture(shot, 0, bar_top)) << "the picture above the bar";
  EXPECT_FALSE(rows_are_the_picture(shot, bar_top, 480)) << "the bar over the picture's bottom";
  EXPECT_TRUE(scaled_is_the_picture()) << "the bar is not in the scaled picture";

  host_->ShowState(run.State(true));
  Settle(*host_, 30 * kMs);
  shot = Capture();
  EXPECT_FALSE(rows_are_the_picture(shot, 200, 280)) << "the help over the picture's middle";
  EXPECT_TRUE(scaled_is_the_picture()) << "the help is not in the scaled picture";
  host_->ShowState(run.State());

  // The movement was already handled before this wait starts, so the full kBarShownFor from here
  // is enough for the bar to go.
  Settle(*host_, WindowHost::kBarShownFor);
  EXPECT_FALSE(host_->bar_shown()) << "the bar hides after a while without a movement";
  std::string first;
  EXPECT_EQ(test::Differences(Capture(), picture, &first), 0)
      << "the picture is whole again where the bar and the help were: " << first;
}

TEST_F(WindowHostTest, WhilePausedTheBarStaysWithTheMillisecondAndTheMomentUnderThePointer) {
  auto host = OpenMuted(1);
  ASSERT_NE(host, nullptr);
  const KnownRun run;
  PlayerState paused = run.State();
  paused.position = 30250 * kMs;
  paused.paused = true;
  host->ShowState(paused);
  Settle(*host, WindowHost::kBarShownFor + 100 * kMs);
  EXPECT_TRUE(host->bar_shown()) << "the bar stays while paused";
  EXPECT_EQ(ClockText(paused.position, true), "0:30.250");

  const BarLayout layout = LayOutBar(paused, {640, 480});
  const int y = layout.bar.y + layout.bar.h / 2;
  // The track's first pixel is the start of the run and its last, w - 1 further on, the end. A
  // quarter of the way along the 40 s is 10 s, or 10e6 us, give or take the time one pixel stands
  // for.
  PushMouse(SDL_MOUSEMOTION, layout.track.x + (layout.track.w - 1) / 4, y);
  Settle(*host, 20 * kMs);
  ASSERT_TRUE(host->pointer_time()) << "the moment under the pointer over the bar";
  EXPECT_NEAR(static_cast<double>(*host->pointer_time()), 10e6,
              static_cast<double>(layout.span / layout.track.w));
  PushMouse(SDL_MOUSEMOTION, 320, y - 100);
  Settle(*host, 20 * kMs);
  EXPECT_FALSE(host->pointer_time()) << "none above the bar";

  // Only the pause differs from the state before, so the hiding that follows is due to that alone.
  PlayerState playing = paused;
  playing.paused = false;
  host->ShowState(playing);
  Settle(*host, WindowHost::kBarShownFor + 100 * kMs);
  EXPECT_FALSE(host->bar_shown()) << "playing, the bar hides after a while";
}

TEST_F(WindowHostTest, AltSSavesThePictureAsTheRecordersShotNeverOverAnother) {
  // The process ID keeps test processes that run side by side apart, and the removal clears what
  // an earlier process with the same ID may have left.
  const fs::path pictures = fs::temp_directory_path() / ("saved-" + std::to_string(getpid()));
  fs::remove_all(pictures);
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  auto host = OpenMuted(0);
  ASSERT_NE(host, nullptr);
  const FixtureScreen screen(720, 400);
  PlayerState state;
  state.position = 20500 * kMs;
  state.paused = true;
  host->ShowState(state);
  host->TakePicture(state.position, screen);
  host->ShowPicture();
  PushKeyDown(SDLK_s, SDL_SCANCODE_S, KMOD_LALT);
  PushText("s");
  PushKeyDown(SDLK_s, SDL_SCANCODE_S, KMOD_LALT);
  // The keys pushed above are only queued; both saves happen during this Settle. The directory
  // variable must stay set until it is over.
  EXPECT_TRUE(Settle(*host, 30 * kMs).empty()) << "Alt+S is the window's, not the cartoon's";
  unsetenv("XDG_PICTURES_DIR");
  // The position of 20500 ms is written 0m20.500s. Both saves are of the same moment, so the
  // second takes the suffix -2, and the title names the latest.
  EXPECT_STREQ(SDL_GetWindowTitle(host->window()), "fixture - saved fixture-0m20.500s-2.png");
  RgbImage native;
  screen.Render(0, native);
  for (const char* name : {"fixture-0m20.500s.png", "fixture-0m20.500s-2.png"}) {
    const RgbImage saved = test::ReadPng(pictures / name);
    EXPECT_EQ(saved.width, 720) << name;
    EXPECT_TRUE(saved == native) << name << ": the screen's own picture, 720 x 400";
  }
  // Counts every entry in the directory, so a temporary file left behind by a save would show.
  EXPECT_EQ(std::distance(fs::directory_iterator(pictures), {}), 2) << "nothing else left there";
  fs::remove_all(pictures);
}

TEST_F(WindowHostTest, AClickOrADragOnTheBarSeeks) {
  auto host = OpenMuted(1);
  ASSERT_NE(host, nullptr);
  const KnownRun run;
  const PlayerState state = run.State();
  host->ShowState(state);
  const BarLayout layout = LayOutBar(state, {640, 480});
  const int y = layout.bar.y + layout.bar.h / 2;
  const int quarter = layout.track.x + (layout.track.w - 1) / 4;
  const int half = layout.track.x + (layout.track.w - 1) / 2;
  const Micros tolerance = layout.span / layout.track.w;
  // Gives a moment only when there is exactly one input and it is a seek, so a doubled seek fails
  // the test just as a missing one does.
  const auto seek_of = [](const std::vector<ViewerInput>& input) -> std::optional<Micros> {
    if (input.size() != 1 || !std::holds_alternative<SeekTo>(input[0])) return std::nullopt;
    return std::get<SeekTo>(input[0]).t;
  };

  PushMouse(SDL_MOUSEMOTION, half, y);
  Settle(*host, 20 * kMs);
  ASSERT_TRUE(host->bar_shown());
  PushMouse(SDL_MOUSEBUTTONDOWN, half, y);
  std::optional<Micros> t = seek_of(Settle(*host, 20 * kMs));
  ASSERT_TRUE(t) << "a click on the bar seeks";
  EXPECT_NEAR(static_cast<double>(*t), 20e6, static_cast<double>(tolerance));
  // Dragged to a quarter, and on above the bar: one seek, where it ends.
  PushMouse(SDL_MOUSEMOTION, half - 10, y);
  // Both movements are queued before the host looks, and only the last may become a seek. The
  // pointer is then 100 pixels above the bar, yet the drag goes on and takes the moment from the
  // column alone.
  PushMouse(SDL_MOUSEMOTION, quarter, y - 100);
  t = seek_of(Settle(*host, 20 * kMs));
  ASSERT_TRUE(t) << "a drag seeks once";
  EXPECT_NEAR(static_cast<double>(*t), 10e6, static_cast<double>(tolerance));
  PushMouse(SDL_MOUSEBUTTONUP, quarter, y - 100);
  // The same column gave a seek when clicked before; with the button up, moving there must give
  // nothing.
  PushMouse(SDL_MOUSEMOTION, half, y);
  EXPECT_TRUE(Settle(*host, 20 * kMs).empty()) << "the button up ends the drag";
  PushMouse(SDL_MOUSEBUTTONDOWN, half, y - 100);
  EXPECT_TRUE(Settle(*host, 20 * kMs).empty()) << "a click above the bar";
}

}  // namespace
}  // namespace pc
