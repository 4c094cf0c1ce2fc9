// The subtitles in the window: off until Alt+C, then a band over the bottom
// of the picture with the lines on view (the villages' two names), the rest
// of the picture the recorder's; Alt+Shift+C goes on to Russian, Alt+C off
// again and back on in the language last shown, which the window keeps for
// the next run. Skips without a display or without the built programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "frontends/window/settings_file.h"
#include "frontends/window/subtitle_band.h"
#include "frontends/window/timeline_bar.h"
#include "played_program.h"
#include "x11_capture.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using test::milliseconds;

class SubtitlesWindowTest : public test::PlayedCartoonTest {
 protected:
  void SetUp() override { Open({"villages"}, "subtitles"); }

  void Press(const test::PlayedProgram& played, const std::string& keys) const {
    const std::string id = std::to_string(*played.window());
    ASSERT_EQ(test::RunToEnd({"xdotool", "windowfocus", "--sync", id}), 0);
    ASSERT_EQ(test::RunToEnd({"xdotool", "key", "--clearmodifiers", keys}), 0);
    std::this_thread::sleep_for(milliseconds(400));
  }
};

// The pixels of `shot` that differ from `expected` inside `box`, and
// whether all outside it are the same, but for the timeline bar's (which
// shows while paused).
struct Compared {
  int inside = 0;
  bool same_outside = true;
};

bool Within(int x, int y, PixelRect r) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

Compared Compare(const RgbImage& shot, const RgbImage& expected, PixelRect box = {}) {
  const PixelRect bar = LayOutBar({}, {640, 480}).bar;
  Compared c;
  if (shot.width != expected.width || shot.height != expected.height) return {0, false};
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * shot.width + x) * 3;
      if (std::equal(&shot.rgb[at], &shot.rgb[at] + 3, &expected.rgb[at]) || Within(x, y, bar)) {
        continue;
      }
      if (Within(x, y, box)) {
        ++c.inside;
      } else {
        c.same_outside = false;
      }
    }
  }
  return c;
}

TEST_F(SubtitlesWindowTest, AltCShowsAndHidesThemOverTheBottomOfThePicture) {
  ASSERT_EQ(test::Record("villages", dir_, {"3s"}, "4s"), 124);
  const RgbImage native = test::ReadPng(dir_ / "shot-3000.png");
  ASSERT_GT(native.width, 0);
  const RgbImage expected = test::InLetterbox(native, 640, 480);
  const fs::path config = dir_ / "config";
  test::PlayedProgram played(display_, "villages", {(test::kBinDir / "villages").string()},
                             {"CARTOONS_AT=3s", "CARTOONS_PAUSED=1", "CARTOONS_SCALE=1",
                              "CARTOONS_MUTE=1", "XDG_CONFIG_HOME=" + config.string()});
  ASSERT_TRUE(played.window()) << "no window titled villages appeared";
  ASSERT_TRUE(played.WaitForTitle("villages - paused", milliseconds(10000)));
  EXPECT_TRUE(Compare(test::CaptureSoon(display_, *played.window()), expected).same_outside)
      << "off at first";

  // Above the bar, which shows while paused.
  const std::vector<std::string> names = {"Cloudyville", "Sunnyvale"};
  const int bar = LayOutBar({}, {640, 480}).bar.h;
  const PixelRect band = DrawSubtitleBand(names, {640, 480}, bar).rect();
  EXPECT_EQ(band.y + band.h, 480 - bar) << "at the bottom of the picture, above the bar";
  Press(played, "alt+c");
  const RgbImage english = test::CaptureSoon(display_, *played.window());
  const Compared shown = Compare(english, expected, band);
  EXPECT_GT(shown.inside, band.w * band.h / 2) << "a dark band with the names";
  EXPECT_TRUE(shown.same_outside) << "the picture elsewhere as it was";

  Press(played, "alt+shift+c");
  const RgbImage russian = test::CaptureSoon(display_, *played.window());
  EXPECT_TRUE(Compare(russian, expected, band).same_outside);
  EXPECT_GT(Compare(russian, english, band).inside, 0) << "the Russian names, not the English";

  Press(played, "alt+c");
  EXPECT_TRUE(Compare(test::CaptureSoon(display_, *played.window()), expected).same_outside)
      << "off again";
  Press(played, "alt+c");
  EXPECT_TRUE(Compare(test::CaptureSoon(display_, *played.window()), russian).same_outside)
      << "back on in Russian";

  test::RequestClose(display_, *played.window());
  EXPECT_EQ(played.WaitExit(milliseconds(5000)), 130);
  const Expected<RememberedSettings> kept = ReadSettingsFile(config / "cartoons" / "window.conf");
  ASSERT_TRUE(kept) << kept.error().message;
  EXPECT_EQ(kept->subtitles, SubtitleChoice::On(SubtitleLanguage::kRussian)) << "kept";
}

}  // namespace
}  // namespace pc
