// The window frontend in this process, on the X display the tests run under
// (xvfb-run); every test skips when there is no display.
#include "frontends/window/window_player.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <vector>

#include "frontends/window/window_frontend.h"
#include "pixel_widths.h"
#include "x11_capture.h"

namespace pc {
namespace {

// A screen showing an asymmetric fixture: a white "F" on blue, and one
// differently coloured pixel in each corner, so flips, shifts, channel swaps
// and a wrong scale all show.
class FixtureScreen : public Screen {
 public:
  FixtureScreen(int w, int h, int hz = 70) : w_(w), h_(h), hz_(hz) {}
  int width() const override { return w_; }
  int height() const override { return h_; }
  int refresh_hz() const override { return hz_; }
  // The moment is not used: a test may render the picture again at another time and still get what
  // the player was given.
  void Render(Micros, RgbImage& out) const override {
    out.Resize(w_, h_);
    const auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
      std::uint8_t* p = &out.rgb[(static_cast<std::size_t>(y) * w_ + x) * 3];
      p[0] = r;
      p[1] = g;
      p[2] = b;
    };
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        // The letter is laid out in fractions of the size: at 720 x 400 the stem covers x 180 to
        // 224 and y 50 to 349, the top bar x 180 to 539 and y 50 to 82, the middle bar x 180 to
        // 359 and y 200 to 232.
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
      // Odd rows start one pixel in, so the white squares meet at their corners. The black pixels
      // are not written: they are what Resize leaves.
      for (int x = (y & 1); x < 640; x += 2) {
        std::fill_n(&out.rgb[(static_cast<std::size_t>(y) * 640 + x) * 3], 3, 255);
      }
    }
  }
};

class BlackScreen : public FixtureScreen {
 public:
  BlackScreen() : FixtureScreen(720, 400) {}
  // Nothing is drawn after Resize, whose pixels are the blank screen that OnEnd is tried on.
  void Render(Micros, RgbImage& out) const override { out.Resize(720, 400); }
};

// Collects the strokes in the order PollKeys hands them over, for the tests to compare.
struct Keys : KeySink {
  std::vector<KeyStroke> got;
  void Press(KeyStroke key) override { got.push_back(key); }
};

class WindowPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An audio driver named in the environment stays, because of the 0; without one, the dummy
    // driver lets the sound tests run on a machine with no audio hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!WindowDisplayPresent()) GTEST_SKIP() << "no display";
  }

  std::unique_ptr<WindowPlayer> Open(const WindowOptions& options,
                                     const std::string& program = "fixture") {
    Expected<std::unique_ptr<Frontend>> frontend = MakeWindowFrontend(program, options);
    EXPECT_TRUE(frontend) << frontend.error().message;
    if (!frontend) return nullptr;
    // The tests need window() and speaker(), so ownership passes from the Frontend pointer to one
    // of the concrete type. A frontend of another type would give null, on which the callers
    // assert.
    return std::unique_ptr<WindowPlayer>(dynamic_cast<WindowPlayer*>(frontend->release()));
  }

  // Opens a muted window as `settings` ask, and finds its X11 window for
  // capture. A window that does not open fails the test and one that is not
  // an X11 window skips it: the caller returns unless Opened().
  void OpenCaptured(WindowOptions settings) {
    // Muted whatever the caller asked; the settings are a copy, so the caller's stay as they were.
    // The earlier window closes before the new one opens.
    settings.mute = true;
    player_.reset();
    player_ = Open(settings);
    ASSERT_NE(player_, nullptr);
    if (!test::X11WindowOf(player_->window(), display_, window_)) GTEST_SKIP() << "not X11";
  }
  bool Opened() const { return !HasFatalFailure() && !IsSkipped(); }

  std::unique_ptr<WindowPlayer> player_;  // the window OpenCaptured opened
  test::Display* display_ = nullptr;
  test::Window window_ = 0;

  static void PushKeyDown(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    // The queue takes a copy; the player sees it when PollKeys, OnRetrace or OnEnd next reads
    // events.
    SDL_PushEvent(&e);
  }

  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
  }
};

TEST_F(WindowPlayerTest, WindowSizeFollowsTheScale) {
  struct Case {
    int scale;
    int w, h;
  };
  // xvfb-run's screen is 1280 x 1024: the default 960 x 720 fits.
  for (const Case c : {Case{0, 960, 720}, Case{1, 640, 480}, Case{2, 1280, 960}}) {
    WindowOptions settings;
    settings.scale = c.scale;
    auto player = Open(settings);
    ASSERT_NE(player, nullptr);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(player->window(), &w, &h);
    EXPECT_EQ(w, c.w) << "scale " << c.scale << ": expected width " << c.w << ", got " << w;
    EXPECT_EQ(h, c.h) << "scale " << c.scale << ": expected height " << c.h << ", got " << h;
    EXPECT_STREQ(SDL_GetWindowTitle(player->window()), "fixture");
  }
}

TEST_F(WindowPlayerTest, EveryModeIsShownFourThreeLetterboxed) {
  struct Case {
    int native_w, native_h;
    int window_w, window_h;
  };
  const Case cases[] = {
      {640, 350, 640, 480},  // EGA lines stretched
      {640, 200, 640, 480},  // 200 lines stretched more
      {720, 400, 640, 480},  // the text mode squeezed sideways
      {640, 480, 640, 480},  // square pixels, one to one
      {640, 350, 900, 480},  // a wide window: bars left and right
      {640, 350, 640, 700},  // a tall window: bars above and below
  };
  WindowOptions settings;
  settings.scale = 1;
  OpenCaptured(settings);
  if (!Opened()) return;
  WindowPlayer* const player = player_.get();
  Micros t = 0;
  for (const Case& c : cases) {
    SDL_SetWindowSize(player->window(), c.window_w, c.window_h);
    const FixtureScreen screen(c.native_w, c.native_h);
    // A frame comes every 14286 us, a 70th of a second. OnRetrace waits for its moment and reads
    // window events meanwhile, so three frames let the resize arrive and be drawn before the
    // capture. t runs on from case to case, so that virtual time does not go back.
    for (int frame = 0; frame < 3; ++frame, t += 14286) player->OnRetrace(t, screen, frame == 0);
    RgbImage native;
    screen.Render(t, native);
    const RgbImage shot = test::CaptureWindow(display_, window_);
    ASSERT_EQ(shot.width, c.window_w);
    ASSERT_EQ(shot.height, c.window_h);
    std::string first;
    EXPECT_EQ(test::Differences(shot, test::InLetterbox(native, c.window_w, c.window_h), &first), 0)
        << c.native_w << "x" << c.native_h << " in " << c.window_w << "x" << c.window_h << ": "
        << first;
  }
}

TEST_F(WindowPlayerTest, EveryScreenPixelIsShownTheSameWidthAtEveryWindowSize) {
  WindowOptions settings;
  settings.scale = 1;
  OpenCaptured(settings);
  if (!Opened()) return;
  WindowPlayer* const player = player_.get();
  const CheckerboardScreen screen;
  RgbImage native;
  screen.Render(0, native);
  Micros t = 0;
  bool first_frame = true;
  // The frame comes once; each new size scales the frame on view. Both fit
  // the test's screen from where the window was opened, so it can be read.
  for (const PixelSize size : {PixelSize{960, 720}, PixelSize{800, 600}}) {
    SDL_SetWindowSize(player->window(), size.w, size.h);
    for (int frame = 0; frame < 3; ++frame, t += 14286) {
      // The flag is true for one frame in the whole test: at 800 x 600 the player has no new
      // picture and must scale again the one it holds.
      player->OnRetrace(t, screen, first_frame);
      first_frame = false;
    }
    const RgbImage shot = test::CaptureWindow(display_, window_);
    const std::string where = std::to_string(size.w) + "x" + std::to_string(size.h);
    ASSERT_EQ(shot.width, size.w) << where;
    ASSERT_EQ(shot.height, size.h) << where;
    std::string first;
    EXPECT_EQ(test::Differences(shot, test::InLetterbox(native, size.w, size.h), &first), 0)
        << where << ": " << first;
    // The letterbox's first row lies wholly inside the checkerboard's first.
    const PixelRect fit = FitFourThree(size.w, size.h);
    std::vector<int> line;
    for (int x = fit.x; x < fit.x + fit.w; ++x) {
      line.push_back(shot.rgb[(static_cast<std::size_t>(fit.y) * shot.width + x) * 3]);
    }
    const std::vector<double> widths = test::MeasureWidths(line);
    ASSERT_EQ(widths.size(), 640u) << where << ": expected 640 columns, each edge soft over one "
                                   << "pixel at most";
    // 1.5 pixels at 960 wide and 1.25 at 800: neither is whole, which is where columns of unequal
    // width would show.
    const double expected = fit.w / 640.0;
    EXPECT_LT(std::abs(test::WorstWidthError(widths, expected)), 0.02)
        << where << ": expected every column " << expected << " pixels wide, one is off by "
        << test::WorstWidthError(widths, expected);
  }
}

TEST_F(WindowPlayerTest, TheLookAskedForIsTheOneShown) {
  for (const PictureLook look :
       {PictureLook{ScaleFilter::kNearest, false}, PictureLook{ScaleFilter::kEven, true}}) {
    WindowOptions settings;
    settings.scale = 2;
    settings.look = look;
    // The look is one of the settings a window opens with, so each look has its own window; the
    // expected picture below is scaled with the same one.
    OpenCaptured(settings);
    if (!Opened()) return;
    WindowPlayer* const player = player_.get();
    const FixtureScreen screen(640, 350);
    for (int frame = 0; frame < 3; ++frame) player->OnRetrace(frame * 14286, screen, frame == 0);
    RgbImage native;
    screen.Render(0, native);
    const RgbImage shot = test::CaptureWindow(display_, window_);
    std::string first;
    EXPECT_EQ(test::Differences(shot, test::InLetterbox(native, 1280, 960, look), &first), 0)
        << (look.monitor ? "the monitor's look" : "nearest") << ": " << first;
  }
}

TEST_F(WindowPlayerTest, HostKeysEnterTheBufferAndTogglesStayOut) {
  WindowOptions settings;
  settings.scale = 1;
  settings.mute = true;
  auto player = Open(settings);
  ASSERT_NE(player, nullptr);
  // Split in two so that the a is not taken as a third hex digit of the escape. The letters become
  // two strokes, each with the character's code and the scan code of its key.
  PushText(
      "\xD0\x96"
      "a");  // Жa
  PushKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE);
  PushKeyDown(SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE);
  PushKeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
  Keys keys;
  // One call hands over what is queued. Alt+Enter is acted on during it and leaves no stroke, so
  // two letters and three key presses give four strokes.
  player->PollKeys(0, keys);
  const std::vector<KeyStroke> expected = {{0x86, 0x27}, {'a', 0x1E}, {13, 0x1C}, {0, 0x48}};
  ASSERT_EQ(keys.got.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(keys.got[i], expected[i])
        << "key " << i << ": expected " << int(expected[i].ascii) << "/" << int(expected[i].scan)
        << ", got " << int(keys.got[i].ascii) << "/" << int(keys.got[i].scan);
  }
  EXPECT_NE(SDL_GetWindowFlags(player->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u)
      << "Alt+Enter makes the window fullscreen";
  PushKeyDown(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE);
  keys.got.clear();
  player->PollKeys(0, keys);
  EXPECT_TRUE(keys.got.empty()) << "F11 is not a key for the program";
  EXPECT_EQ(SDL_GetWindowFlags(player->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u)
      << "F11 leaves fullscreen";
}

TEST_F(WindowPlayerTest, WaitingForKeysAdvancesFrameByFrame) {
  WindowOptions settings;
  settings.mute = true;
  auto player = Open(settings);
  ASSERT_NE(player, nullptr);
  const FixtureScreen vga(640, 480, 60);
  player->OnRetrace(0, vga, true);
  // With no key waiting, the next moment to look is one frame later: 1000000 / 60 = 16666, so
  // 17666. The 60 comes from the screen shown by the OnRetrace before, not from the usual 70.
  EXPECT_EQ(player->NextKeyDue(1000), 1000 + 1000000 / 60) << "no key: one frame at a time";
  PushText("y");
  Keys keys;
  player->OnRetrace(16666, vga, false);  // reads the host's events while pacing
  EXPECT_EQ(player->NextKeyDue(20000), 20000) << "a key is waiting: poll at once";
  // The letter read during OnRetrace was kept for this call.
  player->PollKeys(20000, keys);
  ASSERT_EQ(keys.got.size(), 1u);
  EXPECT_EQ(keys.got[0].ascii, 'y');
}

TEST_F(WindowPlayerTest, ClosingTheWindowRequestsQuit) {
  for (const bool via_window_event : {true, false}) {
    WindowOptions settings;
    settings.mute = true;
    auto player = Open(settings);
    ASSERT_NE(player, nullptr);
    // The player starts with no quit asked for, and the request is noticed when PollKeys reads the
    // events.
    EXPECT_FALSE(player->QuitRequested());
    SDL_Event e{};
    if (via_window_event) {
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_CLOSE;
      e.window.windowID = SDL_GetWindowID(player->window());
    } else {
      e.type = SDL_QUIT;
    }
    SDL_PushEvent(&e);
    Keys keys;
    player->PollKeys(0, keys);
    EXPECT_TRUE(player->QuitRequested()) << (via_window_event ? "window close" : "SDL_QUIT");
  }
}

volatile std::sig_atomic_t own_handler_calls = 0;
void OwnHandler(int) {
  own_handler_calls = own_handler_calls + 1;
}

TEST_F(WindowPlayerTest, CtrlCRequestsQuitAndTheHandlerIsGivenBack) {
  // Installed before the player opens, so that its destruction has a handler to give back; the one
  // found here returns at the end of the test.
  auto* const before = std::signal(SIGINT, OwnHandler);
  {
    WindowOptions settings;
    settings.mute = true;
    auto player = Open(settings);
    ASSERT_NE(player, nullptr);
    // The handler has run by the time raise returns, so nothing needs to wait or poll here.
    std::raise(SIGINT);
    EXPECT_TRUE(player->QuitRequested());
    EXPECT_EQ(own_handler_calls, 0) << "Ctrl+C goes to the window frontend while it lives";
  }
  std::raise(SIGINT);
  EXPECT_EQ(own_handler_calls, 1) << "the previous handler is restored";
  std::signal(SIGINT, before);
}

TEST_F(WindowPlayerTest, FramesArePacedToTheWallClock) {
  WindowOptions settings;
  settings.mute = true;
  auto player = Open(settings);
  ASSERT_NE(player, nullptr);
  const FixtureScreen screen(640, 350);
  const auto start = std::chrono::steady_clock::now();
  const Micros period = 1000000 / 70;
  // Frames 0 to 21 are 22 calls but 21 periods: 21 * 14285 = 299985 us, so at least 298985 us must
  // pass.
  for (int frame = 0; frame <= 21; ++frame) player->OnRetrace(frame * period, screen, frame == 0);
  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - start)
                           .count();
  // 21 frame periods of virtual time (300 ms) take that long on the wall,
  // up to the one millisecond a frame may be shown early.
  EXPECT_GE(elapsed, 21 * period - 1000) << "expected about 300 ms, got " << elapsed << " us";
  // The wide upper limit leaves room for a busy machine and still catches a player that sleeps far
  // too long.
  EXPECT_LT(elapsed, 3000000) << "expected about 300 ms, got " << elapsed << " us";
}

TEST_F(WindowPlayerTest, SoundQueueStaysShortAndDoesNotRunDry) {
  WindowOptions settings;
  auto player = Open(settings);
  ASSERT_NE(player, nullptr);
  if (player->speaker() == nullptr) GTEST_SKIP() << "no audio device";
  const FixtureScreen screen(640, 350);
  // The tone starts before the first frame and no later event ends it, so there is sound to queue
  // for each of the 70 frames, about a second.
  player->OnEvent(0, SoundEvent{440, 440.0});
  Micros least = kNever;
  const Micros period = 1000000 / 70;
  for (int frame = 0; frame < 70; ++frame) {
    player->OnRetrace(frame * period, screen, frame == 0);
    // The first five frames do not count, as the queue may still be filling; kNever above is
    // larger than a reading can be.
    if (frame >= 5) least = std::min(least, player->speaker()->Queued());
  }
  EXPECT_LT(player->speaker()->max_queued(), 50000)
      << "expected under 50 ms queued, got " << player->speaker()->max_queued() << " us";
  EXPECT_GT(least, 0) << "the queue ran dry";
}

TEST_F(WindowPlayerTest, MutedRunHasNoSound) {
  WindowOptions settings;
  settings.mute = true;
  auto player = Open(settings);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->speaker(), nullptr);
}

// Runs on SDL's timer thread while OnEnd blocks the test's own; SDL_PushEvent may be called from
// there. Returning 0 ends the timer, so the letter comes once.
Uint32 PushLetter(Uint32, void*) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_x;
  e.key.keysym.scancode = SDL_SCANCODE_X;
  SDL_PushEvent(&e);
  return 0;
}

TEST_F(WindowPlayerTest, EndedPictureStaysUntilAKeyNotAModifier) {
  WindowOptions settings;
  settings.mute = true;
  auto player = Open(settings, "villages");
  ASSERT_NE(player, nullptr);
  const FixtureScreen screen(640, 350);
  player->OnRetrace(0, screen, true);
  // Queued before OnEnd starts, so it is met first: if it counted as a key, OnEnd would return at
  // once and the wait would be near 0.
  PushKeyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  // The 300 ms begin before `start` is read, so the wait may measure slightly less; 250 allows for
  // that.
  SDL_TimerID timer = SDL_AddTimer(300, PushLetter, nullptr);
  const auto start = std::chrono::steady_clock::now();
  player->OnEnd(14286, 0, screen);
  const auto waited = std::chrono::steady_clock::now() - start;
  SDL_RemoveTimer(timer);
  EXPECT_GE(waited, std::chrono::milliseconds(250)) << "Shift alone must not dismiss the picture";
  // The title set for the wait is still there after OnEnd returns.
  EXPECT_STREQ(SDL_GetWindowTitle(player->window()), "villages \u2014 ended, press a key");
}

TEST_F(WindowPlayerTest, EndReturnsAtOnceOnBlankScreenOrAfterQuit) {
  WindowOptions settings;
  settings.mute = true;
  {
    auto player = Open(settings);
    ASSERT_NE(player, nullptr);
    const BlackScreen blank;
    // No key is queued in this block, so an OnEnd that waited would hang the test. The title shows
    // that it did not even begin to wait.
    player->OnRetrace(0, blank, true);
    player->OnEnd(14286, 0, blank);  // returns: nothing to keep on view
    EXPECT_STREQ(SDL_GetWindowTitle(player->window()), "fixture");
  }
  {
    auto player = Open(settings);
    ASSERT_NE(player, nullptr);
    const FixtureScreen screen(640, 350);
    player->OnRetrace(0, screen, true);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Keys keys;
    // The quit has to be read before OnEnd is called; then OnEnd returns although the picture is
    // not blank and no key came.
    player->PollKeys(0, keys);
    player->OnEnd(14286, 130, screen);  // returns: the viewer asked to stop
    EXPECT_TRUE(player->QuitRequested());
  }
}

}  // namespace
}  // namespace pc
