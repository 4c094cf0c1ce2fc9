// The browser frontend's player over a fake page whose clock moves only when
// the player gives control back (Yield), as the browser's does for it.
#include "frontends/web/web_player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "clock/profile.h"
#include "machine/machine.h"
#include "pc/console.h"
#include "speaker/synth.h"

namespace pc {
namespace {

struct Shown {
  Micros t = 0;
  Micros wall = 0;
  std::optional<CanvasPicture> picture;
  std::vector<std::uint8_t> rgba;
};

// What the page saw and what it does; it outlives the page, which the
// player owns.
struct PageState {
  Micros clock = 5000000;
  std::vector<Micros> yields;
  std::vector<Shown> shown;
  std::vector<std::int16_t> sound;
  Micros hold_after = kNever;
  bool stop = false;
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
  void Retrace(Micros t, const CanvasPicture* picture) override {
    Shown shown{t, s_.clock, {}, {}};
    if (picture != nullptr) {
      shown.picture = *picture;
      shown.rgba.assign(picture->rgba.begin(), picture->rgba.end());
    }
    s_.shown.push_back(shown);
  }
  void Play(std::span<const std::int16_t> samples) override {
    s_.sound.insert(s_.sound.end(), samples.begin(), samples.end());
  }
  bool Holds(Micros t) override { return t > s_.hold_after; }
  bool StopRequested() override { return s_.stop; }
  void Ended(int exit_code) override { s_.ended = exit_code; }

 private:
  PageState& s_;
};

// A 3 x 2 screen of six different colours, so a swap of rows, columns or
// channels shows.
struct SixColours : Screen {
  int width() const override { return 3; }
  int height() const override { return 2; }
  int refresh_hz() const override { return 70; }
  void Render(Micros, RgbImage& out) const override {
    out.Resize(3, 2);
    for (std::size_t i = 0; i < 18; ++i) out.rgb[i] = static_cast<std::uint8_t>(10 * i);
  }
};

class WebPlayerTest : public ::testing::Test {
 protected:
  WebPlayerTest()
      : owned_player_(std::make_unique<WebPlayer>(std::make_unique<FakePage>(page_))),
        player_(owned_player_.get()) {}
  PageState& page() { return page_; }
  WebPlayer& player() { return *player_; }
  // The player, for a machine to own; it stays reachable while it runs.
  std::unique_ptr<WebPlayer> TakePlayer() { return std::move(owned_player_); }

  SixColours screen_;

 private:
  PageState page_;
  std::unique_ptr<WebPlayer> owned_player_;
  WebPlayer* player_;
};

TEST_F(WebPlayerTest, ShowsEachRetraceWhenItIsDueOnThePageClock) {
  const Micros times[] = {0, 14286, 28571, 42857};
  const bool changed[] = {false, false, true, false};
  for (int i = 0; i < 4; ++i) player().OnRetrace(times[i], screen_, changed[i]);
  ASSERT_EQ(page().shown.size(), 4u);
  const Micros start = page().shown[0].wall;
  for (int i = 0; i < 4; ++i) {
    const Shown& s = page().shown[i];
    EXPECT_EQ(s.t, times[i]);
    EXPECT_EQ(s.wall - start, times[i]) << "retrace " << i << " shown at the wrong page time";
    // The first retrace always brings a picture; later ones only when changed.
    EXPECT_EQ(s.picture.has_value(), i == 0 || changed[i]) << "retrace " << i;
  }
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
  EXPECT_EQ(page().shown.size(), 3u);
}

TEST_F(WebPlayerTest, HandsTheCanvasItsPictureAsRgbaAtNativeSize) {
  player().OnRetrace(0, screen_, true);
  ASSERT_TRUE(page().shown.at(0).picture);
  EXPECT_EQ(page().shown[0].picture->width, 3);
  EXPECT_EQ(page().shown[0].picture->height, 2);
  const std::vector<std::uint8_t>& rgba = page().shown[0].rgba;
  ASSERT_EQ(rgba.size(), 24u);
  for (std::size_t pixel = 0; pixel < 6; ++pixel) {
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(rgba[pixel * 4 + c], 10 * (pixel * 3 + c)) << "pixel " << pixel << " channel " << c;
    }
    EXPECT_EQ(rgba[pixel * 4 + 3], 255) << "pixel " << pixel << " opaque";
  }
}

TEST_F(WebPlayerTest, PlaysTheRecordersSynthesiserUpToEachRetraceAndFadesAtTheEnd) {
  player().OnRetrace(0, screen_, true);
  player().OnEvent(1000, SoundEvent{1000, 1000.15});
  player().OnRetrace(14286, screen_, false);
  player().OnEvent(20000, SoundEvent{440, 440.0});
  player().OnRetrace(28571, screen_, false);

  SpeakerSynth reference(BrowserPage::kSoundRate);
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

TEST_F(WebPlayerTest, HoldsThePictureWhileThePageHolds) {
  page().hold_after = 20000;
  int polls = 0;
  page().during_yield = [&] {
    if (page().yields.back() == WebPlayer::kHoldPoll && ++polls == 3) page().hold_after = kNever;
  };
  player().OnRetrace(0, screen_, true);
  player().OnRetrace(14286, screen_, true);
  EXPECT_EQ(polls, 0) << "no hold up to the moment";
  player().OnRetrace(28571, screen_, true);
  EXPECT_EQ(polls, 3) << "held until the page let go";
  ASSERT_EQ(page().shown.size(), 3u);
  EXPECT_EQ(page().shown[2].wall - page().shown[1].wall, 14285 + 3 * WebPlayer::kHoldPoll)
      << "the held retrace is shown once the hold ends";
}

// Runs `routine` as a program on a machine with `player`; its exit code.
int RunWithPlayer(std::unique_ptr<WebPlayer> player, void (*routine)()) {
  MachineSettings settings;
  settings.program = "test";
  settings.profile = FindProfile("instant");
  Machine machine(settings, std::move(player));
  return machine.Run(routine);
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
  for (const Shown& s : page().shown) EXPECT_LE(s.wall, stopped_at) << "a retrace after the stop";
}

}  // namespace
}  // namespace pc
