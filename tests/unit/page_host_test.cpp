// The page as a player's host, over a fake page: pictures through the
// scaler at the canvas's size, waits that give control back to the browser,
// keys and controls as the viewer's input.
#include "frontends/web/page_host.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "fake_page.h"

namespace pc {
namespace {

// A 3 x 2 screen of six different colours, so a swap of rows, columns or
// channels shows; a test may change it.
struct TestScreen : Screen {
  // Byte i holds 10 * i, from 0 to 170, three bytes to a pixel in rows of three. Pixel (x, y)
  // starts at byte (3 * y + x) * 3, so (2, 1) starts at 15 and is 150, 160, 170.
  TestScreen() {
    picture.Resize(3, 2);
    for (std::size_t i = 0; i < 18; ++i) picture.rgb[i] = static_cast<std::uint8_t>(10 * i);
  }
  int width() const override { return picture.width; }
  int height() const override { return picture.height; }
  int refresh_hz() const override { return 70; }
  // The time is ignored: two pictures differ only where a test edited `picture` between them.
  void Render(Micros, RgbImage& out) const override { out = picture; }
  RgbImage picture;
};

// `picture` as the library's scaler shows it in `view`, RGBA.
std::vector<std::uint8_t> Scaled(const RgbImage& picture, const CanvasView& view) {
  // A new scaler for each call, so what is expected never depends on the pictures or sizes the
  // host's own scaler went through before.
  Scaler scaler(view.look, PixelLayout::kRgba32);
  scaler.SetOutputSize(view.width, view.height);
  scaler.Update(picture);
  // Copied out, because the pixels belong to the scaler, which ends with this function.
  return {scaler.pixels(), scaler.pixels() + scaler.stride() * view.height};
}

// The viewer's input as text, for comparisons that say what they got.
std::vector<std::string> Described(const std::vector<ViewerInput>& input) {
  std::vector<std::string> said;
  for (const ViewerInput& in : input) {
    if (const auto* key = std::get_if<KeyStroke>(&in)) {
      said.push_back("key " + std::to_string(key->ascii) + "/" + std::to_string(key->scan));
    } else if (const auto* command = std::get_if<TimeCommand>(&in)) {
      said.push_back("command " + std::to_string(static_cast<int>(*command)));
    } else if (const auto* seek = std::get_if<SeekTo>(&in)) {
      said.push_back("seek " + std::to_string(seek->t));
    } else if (const auto* speed = std::get_if<ChooseSpeed>(&in)) {
      said.push_back("speed " + SpeedText(speed->speed));
    } else if (const auto* pause = std::get_if<ChoosePaused>(&in)) {
      said.push_back(pause->paused ? "pause" : "play");
    } else {
      // Whatever no branch above names is called "quit", so a further kind of ViewerInput needs
      // its own branch or it will be described wrongly.
      said.push_back("quit");
    }
  }
  return said;
}

class PageHostTest : public ::testing::Test {
 protected:
  // The order of these members matters: the host is made over the fake page and the fake page over
  // this state, so each must exist before the next and outlive it.
  PageState page_;
  FakePage fake_{page_};
  PageHost host_{fake_};
  TestScreen screen_;
  std::vector<ViewerInput> input_;

  // Takes and shows in one step. Tests that need a picture taken but not yet on view call the two
  // host methods apart.
  void Show(Micros t) {
    host_.TakePicture(t, screen_);
    host_.ShowPicture();
  }
};

TEST_F(PageHostTest, DrawsThePictureThroughTheScalerAtTheCanvasSizeAndLook) {
  Show(0);
  ASSERT_EQ(page_.drawn.size(), 1u);
  const Drawn& first = page_.drawn[0];
  EXPECT_EQ(first.width, 6);
  EXPECT_EQ(first.height, 4);
  EXPECT_EQ(first.changed, (Region{0, 0, 6, 4}));
  EXPECT_EQ(first.rgba, Scaled(screen_.picture, page_.view));
  // Twice the size each way: screen pixel (2, 1) fills canvas pixels
  // (4..5, 2..3), opaque.
  const std::size_t at = (3 * 6 + 5) * 4;
  // `at` is 92, the last four of the canvas's 96 bytes: canvas pixel (5, 3), from screen pixel (2,
  // 1).
  EXPECT_EQ(std::vector<std::uint8_t>(first.rgba.begin() + at, first.rgba.begin() + at + 4),
            (std::vector<std::uint8_t>{150, 160, 170, 255}));

  // One screen pixel changes: only its part of the canvas is drawn anew.
  screen_.picture.rgb[3 * 3 + 1] = 1;
  // Byte 10 is the green of screen pixel (0, 1), which was 100. Doubled, that pixel covers canvas
  // columns 0 and 1 in rows 2 and 3, hence the region {0, 2, 2, 2}.
  Show(14286);
  ASSERT_EQ(page_.drawn.size(), 2u);
  EXPECT_EQ(page_.drawn[1].changed, (Region{0, 2, 2, 2}));
  EXPECT_EQ(page_.drawn[1].rgba, Scaled(screen_.picture, page_.view));

  // A new canvas size and look: the picture on view is drawn whole at the
  // next showing, although nothing new was taken.
  page_.view = {9, 7, {ScaleFilter::kNearest, true}};
  host_.ShowPicture();
  ASSERT_EQ(page_.drawn.size(), 3u);
  EXPECT_EQ(page_.drawn[2].changed, (Region{0, 0, 9, 7}));
  // Seven rows are no whole multiple of two, so the expected pixels are left to the scaler and not
  // worked out by hand.
  EXPECT_EQ(page_.drawn[2].rgba, Scaled(screen_.picture, page_.view));
  host_.ShowPicture();
  EXPECT_EQ(page_.drawn.size(), 3u) << "nothing new, nothing drawn";

  // No canvas (a page not laid out yet): nothing to draw on, until it comes.
  page_.view = {0, 0, {}};
  screen_.picture.rgb[0] = 7;
  Show(28571);
  EXPECT_EQ(page_.drawn.size(), 3u);
  page_.view = {3, 2, {}};
  // No new picture is taken here: the one taken while there was no canvas must have been kept,
  // with its changed first byte.
  host_.ShowPicture();
  ASSERT_EQ(page_.drawn.size(), 4u);
  EXPECT_EQ(page_.drawn[3].rgba, Scaled(screen_.picture, page_.view));
}

TEST_F(PageHostTest, WhileItWaitsANewCanvasRedrawsThePictureOnViewNotTheOneTakenNext) {
  host_.Wait(page_.clock + 50000, input_);
  EXPECT_TRUE(page_.drawn.empty()) << "no picture yet: the page keeps its own";
  Show(0);
  // A copy, since the screen's picture is edited next and both versions are compared below.
  const RgbImage on_view = screen_.picture;
  screen_.picture.rgb[0] = 255;
  host_.TakePicture(14286, screen_);
  // The canvas changes while the browser has control, in the middle of the wait, so the host has
  // to look at the view again before Wait returns.
  page_.during_yield = [&] { page_.view = {12, 8, {ScaleFilter::kEven, true}}; };
  host_.Wait(page_.clock + 10000, input_);
  ASSERT_EQ(page_.drawn.size(), 2u);
  EXPECT_EQ(page_.drawn[1].rgba, Scaled(on_view, page_.view));
  host_.ShowPicture();
  ASSERT_EQ(page_.drawn.size(), 3u);
  // The redraw during the wait did not use up the taken picture: it is still drawn at its own
  // showing.
  EXPECT_EQ(page_.drawn[2].rgba, Scaled(screen_.picture, page_.view));
}

TEST_F(PageHostTest, AWaitYieldsUntilItsTimeAndAWaitForTheViewerInLongSlices) {
  const Micros start = page_.clock;
  host_.Wait(start + 30000, input_);
  EXPECT_TRUE(input_.empty());
  EXPECT_EQ(page_.clock, start + 30000);

  // Paused for 3 s, until the viewer plays on.
  page_.yields.clear();
  page_.during_yield = [&] {
    if (page_.clock >= start + 30000 + 3000000) page_.controls.push_back(ChoosePaused{false});
  };
  // With no time to wait for, only the viewer's input can end this wait.
  host_.Wait(kNever, input_);
  ASSERT_EQ(input_.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<ChoosePaused>(input_[0]));
  // The division is whole, so the count is exact only while kIdleSlice divides 3000000 evenly.
  EXPECT_EQ(page_.yields.size(), 3000000 / PageHost::kIdleSlice)
      << "a paused run wakes only now and then";
}

TEST_F(PageHostTest, ALookYieldsOnlyWhenThePageWentLongWithoutControl) {
  // This wait gives the page control, and the time without it is counted from here.
  host_.Wait(page_.clock + 1000, input_);
  page_.yields.clear();
  page_.clock += PageHost::kLongestBusy - 1;
  // A wait whose time has already come is a look: it collects input and yields only if the page
  // has gone too long without control.
  host_.Wait(page_.clock, input_);
  host_.StayResponsive();
  EXPECT_TRUE(page_.yields.empty()) << "a look soon after the page had control";
  page_.clock += 1;
  host_.Wait(page_.clock, input_);
  // The limit is inclusive: one microsecond less gave no yield. A yield of 0 hands over control
  // without asking for any delay.
  EXPECT_EQ(page_.yields, (std::vector<Micros>{0}));
  page_.clock += PageHost::kLongestBusy;
  // Counted afresh from the yield just made, and by the same limit as in Wait.
  host_.StayResponsive();
  EXPECT_EQ(page_.yields, (std::vector<Micros>{0, 0}));
}

TEST_F(PageHostTest, KeysOnThePictureAreTheCartoonsTheTimeKeysThePlayers) {
  EXPECT_TRUE(host_.KeyDown({"x", "KeyX"}));
  // The third flag is Alt. With it the arrow is a jump of the player's, without it the next line's
  // arrow goes to the cartoon.
  EXPECT_TRUE(host_.KeyDown({"ArrowRight", "ArrowRight", false, false, true}));
  EXPECT_TRUE(host_.KeyDown({"ArrowRight", "ArrowRight"}));
  EXPECT_EQ(page_.wakes, 3) << "each key ends the wait under way";
  EXPECT_FALSE(host_.KeyDown({"Shift", "ShiftLeft"})) << "Shift alone is left to the page";
  EXPECT_FALSE(host_.KeyDown({"Enter", "Enter", false, false, true})) << "full screen";
  EXPECT_EQ(page_.wakes, 3);
  host_.Wait(page_.clock, input_);
  const std::vector<std::string> expected = {
      "key 120/45", "command " + std::to_string(static_cast<int>(TimeCommand::kForward5)),
      "key 0/77"};
  // In the order pressed. 120/45 is "x" with its scan code, and the arrow has no character, so it
  // comes as 0 with scan code 77.
  EXPECT_EQ(Described(input_), expected);
}

TEST_F(PageHostTest, OffThePictureOnlyTheTimeKeysAreTaken) {
  EXPECT_TRUE(host_.KeyDownOffPicture({"p", "KeyP", false, false, true}));
  for (const BrowserKey& left : std::vector<BrowserKey>{{"Tab", "Tab"},
                                                        {" ", "Space"},
                                                        {"Enter", "Enter"},
                                                        {"x", "KeyX"},
                                                        {"ArrowRight", "ArrowRight"}}) {
    // False leaves the key to the page, and such a key neither wakes the wait nor turns up as
    // input.
    EXPECT_FALSE(host_.KeyDownOffPicture(left)) << left.key << " does what it does on the control";
  }
  EXPECT_EQ(page_.wakes, 1);
  host_.Wait(page_.clock, input_);
  const std::vector<std::string> expected = {
      "command " + std::to_string(static_cast<int>(TimeCommand::kPlayPause))};
  EXPECT_EQ(Described(input_), expected);
}

TEST_F(PageHostTest, AHeldKeyRepeatsTheJumpsStepsAndCartoonKeysButNoToggle) {
  struct Held {
    BrowserKey repeat;
    std::string given;  // "" when the repeat gives nothing
  };
  const auto command = [](TimeCommand c) {
    return "command " + std::to_string(static_cast<int>(c));
  };
  // Only repeats are sent, with no first press before them, so the host must judge each by its
  // repeat flag alone.
  const std::vector<Held> cases = {
      {{.key = "p", .code = "KeyP", .alt = true, .repeat = true}, ""},
      {{.key = "Pause", .code = "Pause", .repeat = true}, ""},
      {{.key = "h", .code = "KeyH", .alt = true, .repeat = true}, ""},
      {{.key = "ArrowUp", .code = "ArrowUp", .alt = true, .repeat = true}, ""},
      {{.key = "Home", .code = "Home", .alt = true, .repeat = true}, ""},
      {{.key = "End", .code = "End", .alt = true, .repeat = true}, ""},
      {{.key = ".", .code = "Period", .alt = true, .repeat = true},
       command(TimeCommand::kStepForward)},
      {{.key = "ArrowLeft", .code = "ArrowLeft", .shift = true, .alt = true, .repeat = true},
       command(TimeCommand::kBack30)},
      {{.key = "x", .code = "KeyX", .repeat = true}, "key 120/45"},
  };
  for (const Held& c : cases) {
    for (const bool on_picture : {true, false}) {
      // Off the picture the cartoon's keys are refused, so the check below that the key was taken
      // would not hold for them.
      if (!on_picture && c.given.starts_with("key")) continue;
      const std::string what =
          std::string(c.repeat.key) + (on_picture ? " on the picture" : " off it");
      EXPECT_TRUE(on_picture ? host_.KeyDown(c.repeat) : host_.KeyDownOffPicture(c.repeat))
          << what << ": the player's, never the page's";
      // Emptied so that one case's input cannot count towards the next.
      input_.clear();
      host_.Wait(page_.clock, input_);
      const std::vector<std::string> given = Described(input_);
      EXPECT_EQ(given, c.given.empty() ? std::vector<std::string>{} : std::vector{c.given}) << what;
    }
  }
}

TEST_F(PageHostTest, ThePagesControlsAreTheViewersInputARunOfSeeksAsItsLast) {
  page_.controls = {SeekTo{1000}, SeekTo{2000}, ChooseSpeed{{2, 1}},
                    SeekTo{3000}, SeekTo{4000}, ChoosePaused{true}};
  host_.Wait(kNever, input_);
  // A seek gives way to the one right after it, but not across another control: 1000 yields to
  // 2000, the speed ends that run, and 3000 yields to 4000.
  const std::vector<std::string> expected = {"seek 2000", "speed 2", "seek 4000", "pause"};
  EXPECT_EQ(Described(input_), expected);
}

TEST_F(PageHostTest, ThePageIsShownTheStateTheMarksWhenTheyChangeAndTheTimeKeys) {
  // No method of the host has been called yet, so the keys were handed over when it was made.
  EXPECT_EQ(page_.time_keys, TimeKeys().size());
  PlayerState state;
  host_.ShowState(state);
  state.map.Learn({1000000, RunMark::Kind::kWait});
  state.position = 20000;
  host_.ShowState(state);
  state.position = 40000;
  host_.ShowState(state);
  ASSERT_EQ(page_.states.size(), 3u);
  EXPECT_EQ(page_.last_state(), state);
  const std::vector<std::vector<RunMark>> marks = {{{1000000, RunMark::Kind::kWait}}};
  // Three states but one set of marks: the first state had none to show, the second brought the
  // wait, and the third moved only the position.
  EXPECT_EQ(page_.marks, marks);
}

// Resumed from a checkpoint, the host is as it was then, while the canvas
// shows what the replaced run drew since: the next picture is drawn whole,
// the marks are shown again, and input the host held then is not handed on
// twice.
TEST_F(PageHostTest, ResumedItDrawsThePictureWholeShowsTheMarksAgainAndDropsWhatItHeld) {
  PlayerState state;
  state.map.Learn({1000000, RunMark::Kind::kWait});
  host_.ShowState(state);
  Show(0);
  // The key is held by the host, as no Wait has collected it before Resumed.
  ASSERT_TRUE(host_.KeyDown({.key = "a", .code = "KeyA"}));
  host_.Resumed();
  screen_.picture.rgb[3 * 3 + 1] = 1;
  Show(14286);
  ASSERT_EQ(page_.drawn.size(), 2u);
  // The same one-pixel change redraws only a 2 x 2 region in a run that was not resumed.
  EXPECT_EQ(page_.drawn[1].changed, (Region{0, 0, 6, 4}));
  EXPECT_EQ(page_.drawn[1].rgba, Scaled(screen_.picture, page_.view));
  host_.ShowState(state);
  // The state is the one shown before, so without Resumed its marks would not have been shown a
  // second time.
  EXPECT_EQ(page_.marks.size(), 2u);
  host_.Wait(page_.clock, input_);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(input_.empty()) << Described(input_).front();
}

}  // namespace
}  // namespace pc
