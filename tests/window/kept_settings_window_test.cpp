// The window's size, place, mute and look kept from one run to the next in
// the settings folder, options saying otherwise for a run; a broken settings
// file ignored with one line and left as it was, a pipe there never waited
// on, a link there kept and written through; a scale larger than the test's screen (1280 x
// 1024) brought down to the largest that fits, said once. Each run plays
// villages paused at 5 s in a process of its own. Skips without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "child_process.h"
#include "frontends/window/remembered_settings.h"
#include "played_program.h"
#include "x11_capture.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using test::milliseconds;

class KeptSettingsWindowTest : public test::PlayedCartoonTest {
 protected:
  void SetUp() override { Open({"cartoons", "villages"}, "kept-settings"); }
  void TearDown() override {
    child_.reset();
    PlayedCartoonTest::TearDown();
  }

  fs::path Config() const { return dir_ / "config"; }
  fs::path SettingsFile() const { return Config() / "cartoons" / "window.conf"; }

  // Plays villages paused at 5 s with these settings and the test's
  // settings folder, until its window shows `title`; the window, or none.
  // With `options`, through the launcher.
  std::optional<test::Window> Play(std::map<std::string, std::string> env,
                                   const std::vector<std::string>& options = {},
                                   const std::string& title = "villages - paused") {
    env.insert({{"CARTOONS_FRONTEND", "window"},
                {"CARTOONS_AT", "5s"},
                {"CARTOONS_PAUSED", "1"},
                {"XDG_CONFIG_HOME", Config().string()},
                {"SDL_AUDIODRIVER", "dummy"}});
    ChildOptions o;
    o.argv = {(test::kBinDir / "villages").string()};
    if (!options.empty()) {
      o.argv = {
          (test::kBinDir / "cartoons").string(), "play", "villages", "--at", "5s", "--paused"};
      o.argv.insert(o.argv.end(), options.begin(), options.end());
    }
    o.env = env;
    child_ = std::make_unique<Child>(o);
    const std::optional<long> pid =
        options.empty() ? std::optional<long>(child_->pid()) : std::nullopt;
    const auto until = test::Clock::now() + milliseconds(10000);
    while (test::Clock::now() < until) {
      const std::optional<test::Window> window = test::FindProgramWindow(display_, "villages", pid);
      if (window && test::WindowTitle(display_, *window) == title) return window;
      child_->Wait(milliseconds(20));
    }
    return std::nullopt;
  }

  // Closes the window as a window manager does; the exit code.
  std::optional<int> Close(test::Window window) {
    test::RequestClose(display_, window);
    return child_->Wait(milliseconds(5000));
  }

  std::string SettingsText() const {
    std::ifstream in(SettingsFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  RememberedSettings Kept() const {
    const Expected<RememberedSettings> kept = ParseRememberedSettings(SettingsText());
    EXPECT_TRUE(kept) << SettingsFile() << ": " << kept.error().message;
    return kept ? *kept : RememberedSettings{};
  }

  std::unique_ptr<Child> child_;
};

TEST_F(KeptSettingsWindowTest, TheNextRunOpensAsTheLastClosedUnlessAnOptionSaysOtherwise) {
  ASSERT_EQ(test::Record("villages", dir_, {"5s"}, "6s"), 124);
  const RgbImage shot = test::ReadPng(dir_ / "shot-5000.png");
  ASSERT_GT(shot.width, 0);

  std::optional<test::Window> window = Play({{"CARTOONS_SCALE", "1"},
                                             {"CARTOONS_MUTE", "1"},
                                             {"CARTOONS_FILTER", "nearest"},
                                             {"CARTOONS_MONITOR", "1"}});
  ASSERT_TRUE(window) << "no window: " << child_->err();
  test::MoveWindow(display_, *window, 100, 80, 800, 600);
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(Close(*window), 130);
  EXPECT_EQ(Kept(), (RememberedSettings{PixelSize{800, 600}, PixelPoint{100, 80}, false, true,
                                        ScaleFilter::kNearest, true, 100, SubtitleChoice::Off()}));
  // Closed in the middle, it keeps where it was beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(SettingsFile().parent_path()), {}), 2)
      << "only the settings file and resume.conf are left in their folder";

  // Through the launcher, without an audio device: a run with sound would
  // say so. The monitor's look is turned off for this run, and that is kept
  // in turn.
  window = Play({{"SDL_AUDIODRIVER", "no-such-audio-driver"}}, {"--no-monitor"});
  ASSERT_TRUE(window) << "no window: " << child_->err();
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(test::WindowSize(display_, *window, w, h));
  ASSERT_TRUE(test::WindowPlace(display_, *window, x, y));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 80);
  std::string first;
  EXPECT_EQ(test::Differences(test::AboveTheBar(test::CaptureSoon(display_, *window)),
                              test::AboveTheBar(test::InLetterbox(shot, 800, 600,
                                                                  {ScaleFilter::kNearest, false})),
                              &first),
            0)
      << "the filter kept, the monitor's look as the option says: " << first;
  EXPECT_EQ(Close(*window), 130);
  EXPECT_EQ(child_->err(), "") << "muted as before, nothing said";
  EXPECT_EQ(Kept().monitor, false);
}

TEST_F(KeptSettingsWindowTest, ABrokenSettingsFileIsIgnoredWithOneLineAndLeftAsItWas) {
  fs::create_directories(SettingsFile().parent_path());
  const std::string broken = "# by hand\nsize=wide\n";
  std::ofstream(SettingsFile()) << broken;
  const std::optional<test::Window> window = Play({});
  ASSERT_TRUE(window) << "no window: " << child_->err();
  int w = 0, h = 0;
  ASSERT_TRUE(test::WindowSize(display_, *window, w, h));
  EXPECT_EQ(w, 960) << "the default size";
  EXPECT_EQ(Close(*window), 130);
  EXPECT_EQ(child_->err(), "villages: ignoring the window's settings in " +
                               SettingsFile().string() +
                               ": line 2: size takes WIDTHxHEIGHT, not \"wide\"\n");
  EXPECT_EQ(SettingsText(), broken) << "the hand-edited file is not written over at the close";
}

TEST_F(KeptSettingsWindowTest, APipeAtTheSettingsFileIsNeverWaitedOnAndALinkThereStaysALink) {
  fs::create_directories(SettingsFile().parent_path());
  ASSERT_EQ(mkfifo(SettingsFile().c_str(), 0600), 0);
  std::optional<test::Window> window = Play({});
  ASSERT_TRUE(window) << "no window, the pipe waited on? " << child_->err();
  EXPECT_EQ(Close(*window), 130);
  EXPECT_EQ(child_->err(), "villages: ignoring the window's settings in " +
                               SettingsFile().string() + ": not a settings file\n");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(SettingsFile()))) << "expected the pipe left alone";

  // The settings kept as a link into a folder of dotfiles: read through it,
  // written to its file, the link as it was.
  fs::remove(SettingsFile());
  const fs::path dotfiles = dir_ / "dotfiles", kept = dotfiles / "cartoons.conf";
  fs::create_directories(dotfiles);
  std::ofstream(kept) << "mute=1\n";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  fs::create_symlink("../../dotfiles/cartoons.conf", SettingsFile());
  window = Play({});
  ASSERT_TRUE(window) << "no window: " << child_->err();
  test::MoveWindow(display_, *window, 100, 80, 800, 600);
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(Close(*window), 130);
  EXPECT_EQ(child_->err(), "") << "muted as the file says";
  ASSERT_TRUE(fs::is_symlink(SettingsFile())) << "expected the link kept";
  EXPECT_EQ(fs::read_symlink(SettingsFile()), "../../dotfiles/cartoons.conf");
  EXPECT_EQ(Kept().mute, true);
  EXPECT_EQ(Kept().size, (PixelSize{800, 600}));
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read)
      << "expected the file's permissions kept";
  EXPECT_EQ(std::distance(fs::directory_iterator(dotfiles), {}), 1)
      << "expected nothing left beside the file";
}

TEST_F(KeptSettingsWindowTest, SettingsThatCannotBeKeptAreSaidInOneLineAndNothingElseChanges) {
  // The settings folder's place holds a file.
  std::ofstream(Config()) << "not a folder\n";
  const std::optional<test::Window> window = Play({});
  ASSERT_TRUE(window) << "no window: " << child_->err();
  EXPECT_EQ(Close(*window), 130);
  EXPECT_EQ(child_->err(), "villages: the window's settings were not kept: cannot create " +
                               SettingsFile().parent_path().string() + ": Not a directory\n");
}

TEST_F(KeptSettingsWindowTest, ACartoonClosedInTheMiddleOpensThereNextTimeUnlessAMomentIsGiven) {
  ASSERT_EQ(test::Record("villages", dir_, {"5s"}, "6s"), 124);
  const RgbImage shot = test::InLetterbox(test::ReadPng(dir_ / "shot-5000.png"), 960, 720);
  const fs::path resume = Config() / "cartoons" / "resume.conf";
  const auto kept = [&] {
    std::ifstream in(resume);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  std::optional<test::Window> window = Play({});
  ASSERT_TRUE(window) << "no window: " << child_->err();
  EXPECT_EQ(Close(*window), 130);
  EXPECT_NE(kept().find("\nvillages=0m05.000s\n"), std::string::npos) << kept();

  // Without a moment to start at, where it was, said for a while.
  window = Play({{"CARTOONS_AT", ""}}, {}, "villages - resumed at 0:05, Alt+Home from the start");
  ASSERT_TRUE(window) << "no window said where it resumed: " << child_->err();
  std::string first;
  EXPECT_EQ(test::Differences(test::AboveTheBar(test::CaptureSoon(display_, *window)),
                              test::AboveTheBar(shot), &first),
            0)
      << "the recorder's picture at 5 s: " << first;
  EXPECT_EQ(Close(*window), 130);

  // --at 0 starts at the start; closed there, there is nothing to resume.
  window = Play({{"CARTOONS_AT", "0"}});
  ASSERT_TRUE(window) << "no window: " << child_->err();
  EXPECT_EQ(Close(*window), 130);
  EXPECT_EQ(kept().find("villages="), std::string::npos) << kept();
  EXPECT_EQ(child_->err(), "");
}

TEST_F(KeptSettingsWindowTest, AScaleLargerThanTheDesktopIsTheLargestThatFitsSaidOnce) {
  const std::optional<test::Window> window = Play({{"CARTOONS_SCALE", "8"}});
  ASSERT_TRUE(window) << "no window: " << child_->err();
  int w = 0, h = 0;
  ASSERT_TRUE(test::WindowSize(display_, *window, w, h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  EXPECT_EQ(Close(*window), 130);
  EXPECT_EQ(child_->err(),
            "villages: scale 8 (5120 x 3840) does not fit the desktop (1280 x 1024): scale 2 "
            "(1280 x 960) instead\n");
}

}  // namespace
}  // namespace pc
