// The browser frontend's player over a fake page whose clock moves only when
// the player gives control back (Yield), as the browser's does for it.
#include "frontends/web/web_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "clock/profile.h"
#include "machine/run_loop.h"
#include "pc/console.h"
#include "speaker/synth.h"

namespace pc {
namespace {

// A picture the page was given to draw, and the retraces it was told of.
struct Drawn {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  Region changed;
  std::size_t after_retraces = 0;  // how many retraces came before it
};

struct Retraced {
  Micros t = 0;
  Micros wall = 0;
};

// What the page saw and what it does; it outlives the page, which the
// player owns.
struct PageState {
  Micros clock = 5000000;
  CanvasView view{6, 4, {}};
  std::vector<Micros> yields;
  std::vector<Drawn> drawn;
  std::vector<Retraced> retraces;
  std::vector<std::int16_t> sound;
  Micros hold_after = kNever;
  bool stop = false;
  // A page that leaves the ended run's picture at once, as most tests want.
  bool stop_when_ended = true;
  std::optional<int> ended;
  // Runs at each Yield, as the page's events would: keys, buttons.
  std::function<void()> during_yield;
};

class FakePage : public BrowserPage {
 public:
  explicit FakePage(PageState& state) : s_(state) {}

  Micros Now() override { return s_.clock; }
  void Yield(Micros us) override {
    s_.yields.push_back(us);
    s_.clock += us;
    if (s_.during_yield) s_.during_yield();
  }
  CanvasView View() override { return s_.view; }
  void Show(const CanvasPicture& picture) override {
    s_.drawn.push_back({picture.width,
                        picture.height,
                        {picture.rgba.begin(), picture.rgba.end()},
                        picture.changed,
                        s_.retraces.size()});
  }
  void Retrace(Micros t) override { s_.retraces.push_back({t, s_.clock}); }
  void Play(std::span<const std::int16_t> samples) override {
    s_.sound.insert(s_.sound.end(), samples.begin(), samples.end());
  }
  bool Holds(Micros t) override { return t > s_.hold_after; }
  bool StopRequested() override { return s_.stop; }
  void Ended(int exit_code) override {
    s_.ended = exit_code;
    if (s_.stop_when_ended) s_.stop = true;
  }

 private:
  PageState& s_;
};

// A 3 x 2 screen of six different colours, so a swap of rows, columns or
// channels shows; a test may change it.
struct TestScreen : Screen {
  TestScreen() {
    picture.Resize(3, 2);
    for (std::size_t i = 0; i < 18; ++i) picture.rgb[i] = static_cast<std::uint8_t>(10 * i);
  }
  int width() const override { return picture.width; }
  int height() const override { return picture.height; }
  int refresh_hz() const override { return 70; }
  void Render(Micros, RgbImage& out) const override { out = picture; }
  RgbImage picture;
};

// `picture` as the library's scaler shows it in `view`, RGBA.
std::vector<std::uint8_t> Scaled(const RgbImage& picture, const CanvasView& view) {
  Scaler scaler(view.look, PixelLayout::kRgba32);
  scaler.SetOutputSize(view.width, view.height);
  scaler.Update(picture);
  return {scaler.pixels(), scaler.pixels() + scaler.stride() * view.height};
}

class WebPlayerTest : public ::testing::Test {
 protected:
  WebPlayerTest()
      : owned_player_(std::make_unique<WebPlayer>(std::make_unique<FakePage>(page_))),
        player_(owned_player_.get()) {}
  PageState& page() { return page_; }
  WebPlayer& player() { return *player_; }
  // The player, for a machine to own; it stays reachable while it runs.
  std::unique_ptr<WebPlayer> TakePlayer() { return std::move(owned_player_); }

  TestScreen screen_;

 private:
  PageState page_;
  std::unique_ptr<WebPlayer> owned_player_;
  WebPlayer* player_;
};

TEST_F(WebPlayerTest, ShowsEachRetraceWhenItIsDueOnThePageClock) {
  const Micros times[] = {0, 14286, 28571, 42857};
  const bool changed[] = {false, false, true, false};
  for (int i = 0; i < 4; ++i) {
    if (changed[i]) screen_.picture.rgb[0] = 255;
    player().OnRetrace(times[i], screen_, changed[i]);
  }
  ASSERT_EQ(page().retraces.size(), 4u);
  const Micros start = page().retraces[0].wall;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(page().retraces[i].t, times[i]);
    EXPECT_EQ(page().retraces[i].wall - start, times[i])
        << "retrace " << i << " shown at the wrong page time";
  }
  // The first retrace always brings a picture; later ones only when changed.
  ASSERT_EQ(page().drawn.size(), 2u);
  EXPECT_EQ(page().drawn[0].after_retraces, 0u);
  EXPECT_EQ(page().drawn[1].after_retraces, 2u);
}

TEST_F(WebPlayerTest, GivesControlBackAtEveryRetraceEvenWhenLate) {
  player().OnRetrace(0, screen_, true);
  // A slow host: the page's clock is far past the next retraces.
  page().clock += 40000;
  const std::size_t yields_before = page().yields.size();
  player().OnRetrace(14286, screen_, false);
  player().OnRetrace(28571, screen_, false);
  EXPECT_EQ(page().yields.size() - yields_before, 2u) << "one yield per late retrace";
  EXPECT_EQ(page().yields.back(), 0) << "a late retrace does not wait";
  EXPECT_EQ(page().retraces.size(), 3u);
}

TEST_F(WebPlayerTest, DrawsThePictureThroughTheScalerAtTheCanvasSizeAndLook) {
  player().OnRetrace(0, screen_, true);
  ASSERT_EQ(page().drawn.size(), 1u);
  const Drawn& first = page().drawn[0];
  EXPECT_EQ(first.width, 6);
  EXPECT_EQ(first.height, 4);
  EXPECT_EQ(first.changed, (Region{0, 0, 6, 4}));
  EXPECT_EQ(first.rgba, Scaled(screen_.picture, page().view));
  // Twice the size each way: screen pixel (2, 1) fills canvas pixels
  // (4..5, 2..3), opaque.
  const std::size_t at = (3 * 6 + 5) * 4;
  EXPECT_EQ(std::vector<std::uint8_t>(first.rgba.begin() + at, first.rgba.begin() + at + 4),
            (std::vector<std::uint8_t>{150, 160, 170, 255}));

  // One screen pixel changes: only its part of the canvas is drawn anew.
  screen_.picture.rgb[3 * 3 + 1] = 1;
  player().OnRetrace(14286, screen_, true);
  ASSERT_EQ(page().drawn.size(), 2u);
  EXPECT_EQ(page().drawn[1].changed, (Region{0, 2, 2, 2}));
  EXPECT_EQ(page().drawn[1].rgba, Scaled(screen_.picture, page().view));

  // A new canvas size and look: the next retrace draws it all, although the
  // screen is the same.
  page().view = {9, 7, {ScaleFilter::kNearest, true}};
  player().OnRetrace(28571, screen_, false);
  ASSERT_EQ(page().drawn.size(), 3u);
  EXPECT_EQ(page().drawn[2].changed, (Region{0, 0, 9, 7}));
  EXPECT_EQ(page().drawn[2].rgba, Scaled(screen_.picture, page().view));
  player().OnRetrace(42857, screen_, false);
  EXPECT_EQ(page().drawn.size(), 3u) << "nothing new, nothing drawn";

  // No canvas (a page not laid out yet): nothing to draw on, until it comes.
  page().view = {0, 0, {}};
  screen_.picture.rgb[0] = 7;
  player().OnRetrace(57143, screen_, true);
  EXPECT_EQ(page().drawn.size(), 3u);
  page().view = {3, 2, {}};
  player().OnRetrace(71429, screen_, false);
  ASSERT_EQ(page().drawn.size(), 4u);
  EXPECT_EQ(page().drawn[3].rgba, Scaled(screen_.picture, page().view));
}

TEST_F(WebPlayerTest, PlaysTheRecordersSynthesiserUpToEachRetraceAndFadesAtTheEnd) {
  player().OnRetrace(0, screen_, true);
  player().OnEvent(1000, SoundEvent{1000, 1000.15});
  player().OnRetrace(14286, screen_, false);
  player().OnEvent(20000, SoundEvent{440, 440.0});
  player().OnRetrace(28571, screen_, false);

  SpeakerSynth reference(kSoundRate);
  std::vector<std::int16_t> expected;
  reference.Set(1000, 1000.15);
  reference.Set(20000, 440.0);
  reference.RenderUntil(28571, expected);
  EXPECT_EQ(page().sound.size(), expected.size()) << "the sound up to the last retrace";
  player().OnEnd(30000, 0, screen_);
  reference.Set(30000, 0);
  reference.RenderUntil(31000, expected);
  EXPECT_EQ(page().sound, expected) << "the same samples as the recorder's synthesiser";
  EXPECT_EQ(page().ended, 0);
}

TEST_F(WebPlayerTest, HoldsThePictureWhileThePageHoldsFittingItToTheCanvas) {
  page().hold_after = 20000;
  int polls = 0;
  page().during_yield = [&] {
    if (page().yields.back() != WebPlayer::kHoldPoll) return;
    ++polls;
    if (polls == 1) page().view = {9, 6, {}};
    if (polls == 3) page().hold_after = kNever;
  };
  const RgbImage held = screen_.picture;
  player().OnRetrace(0, screen_, true);
  player().OnRetrace(14286, screen_, false);
  EXPECT_EQ(polls, 0) << "no hold up to the moment";
  screen_.picture.rgb[0] = 255;
  player().OnRetrace(28571, screen_, true);
  EXPECT_EQ(polls, 3) << "held until the page let go";
  ASSERT_EQ(page().retraces.size(), 3u);
  EXPECT_EQ(page().retraces[2].wall - page().retraces[1].wall, 14285 + 3 * WebPlayer::kHoldPoll)
      << "the held retrace is shown once the hold ends";
  // The canvas grew during the hold: the picture on view, not the one held
  // back, is drawn at the new size at once; the new one after the hold.
  ASSERT_EQ(page().drawn.size(), 3u);
  EXPECT_EQ(page().drawn[1].after_retraces, 2u);
  EXPECT_EQ(page().drawn[1].rgba, Scaled(held, page().view));
  EXPECT_EQ(page().drawn[2].after_retraces, 2u);
  EXPECT_EQ(page().drawn[2].rgba, Scaled(screen_.picture, page().view));
}

TEST_F(WebPlayerTest, KeepsTheLastPictureOnViewFittedToTheCanvasUntilThePageStops) {
  page().stop_when_ended = false;
  int polls = 0;
  page().during_yield = [&] {
    if (!page().ended) return;
    ++polls;
    if (polls == 2) page().view = {12, 8, {ScaleFilter::kEven, true}};
    if (polls == 4) page().stop = true;
  };
  player().OnRetrace(0, screen_, true);
  screen_.picture.rgb[5] = 0;
  player().OnEnd(5000, 3, screen_);
  EXPECT_EQ(page().ended, 3);
  EXPECT_EQ(polls, 4) << "on view until the page stopped the run";
  ASSERT_EQ(page().drawn.size(), 3u);
  EXPECT_EQ(page().drawn[1].rgba, Scaled(screen_.picture, {6, 4, {}})) << "the last picture";
  EXPECT_EQ(page().drawn[2].rgba, Scaled(screen_.picture, page().view))
      << "the last picture at the canvas's new size and look";
  EXPECT_EQ(page().retraces.back().t, 5000);
}

// Runs `routine` as a program on a machine with `player`; its exit code.
int RunWithPlayer(std::unique_ptr<WebPlayer> player, void (*routine)()) {
  MachineSettings settings;
  settings.program = "test";
  settings.profile = FindProfile("instant");
  return RunMachine(settings, *player, routine);
}

char key_read = 0;
void ReadOneKey() {
  key_read = ReadKey();
}

void DelayForever() {
  for (;;) Delay(10);
}

TEST_F(WebPlayerTest, AKeyPressedOnThePageReachesTheProgram) {
  const Micros start = page().clock;
  bool pressed = false;
  page().during_yield = [&] {
    if (pressed || page().clock - start < 500000) return;
    EXPECT_TRUE(player().KeyDown({"x", "KeyX"})) << "a character is for the program";
    pressed = true;
  };
  EXPECT_FALSE(player().KeyDown({"Shift", "ShiftLeft"})) << "Shift alone is left to the page";
  key_read = 0;
  EXPECT_EQ(RunWithPlayer(TakePlayer(), ReadOneKey), 0);
  EXPECT_EQ(key_read, 'x');
  EXPECT_EQ(page().ended, 0);
  EXPECT_GE(page().clock - start, 500000) << "the program waited for the key in real time";
}

TEST_F(WebPlayerTest, TheStopOfThePageEndsTheRunAsAClosedWindowDoes) {
  const Micros start = page().clock;
  Micros stopped_at = kNever;
  page().during_yield = [&] {
    if (page().stop || page().clock - start < 300000) return;
    page().stop = true;
    stopped_at = page().clock;
  };
  // A stop that no signal caused ends as Ctrl+C does.
  EXPECT_EQ(RunWithPlayer(TakePlayer(), DelayForever), 130);
  EXPECT_EQ(page().ended, 130);
  EXPECT_LT(page().clock - stopped_at, 20000) << "stopped at the next retrace";
  for (const Retraced& r : page().retraces) {
    EXPECT_LE(r.wall, stopped_at) << "a retrace after the stop";
  }
}

}  // namespace
}  // namespace pc
