// The browser frontend, as the page's program makes it, playing whole runs
// on a machine over a fake page whose clock moves only when the program
// gives control back: pacing by the page's clock, keys for the cartoon and
// for the player, a pause that costs nothing, the page kept responsive
// while the player hurries, and the run memory in use.
#include "frontends/web/page_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "clock/profile.h"
#include "fake_page.h"
#include "machine/run_loop.h"
#include "pc/console.h"
#include "pc/runtime.h"

namespace pc {
namespace {

constexpr Micros kSecond = kMicrosPerSecond;

// Ten lines a second for a second, then the end.
void Ticking() {
  for (int i = 0; i < 10; ++i) {
    WriteLn("tick " + std::to_string(i));
    Delay(100);
  }
}

// Runs until a key is pressed, and keeps it.
char key_read = 0;
void UntilAKey() {
  while (!KeyPressed()) Delay(10);
  key_read = ReadKey();
}

constexpr BrowserKey kX{"x", "KeyX"};
constexpr BrowserKey kEscape{"Escape", "Escape"};
constexpr BrowserKey kAltRight{"ArrowRight", "ArrowRight", false, false, true};

class PagePlayerTest : public ::testing::Test {
 protected:
  // Plays `routine` on a machine through the page's player; its exit code.
  int Play(void (*routine)(), PlayerOptions options = {}) {
    MachineSettings settings;
    settings.program = "test";
    settings.profile = FindProfile("instant");
    made_ = MakePagePlayer(std::make_unique<FakePage>(page_), options);
    return RunMachine(settings, *made_.player, routine);
  }
  void Press(const BrowserKey& key) { EXPECT_TRUE(made_.host->KeyDown(key)) << key.key; }
  // How long the page has shown the run, on its clock; -1 before it has.
  Micros Shown() const { return page_.states.empty() ? -1 : page_.clock - page_.states[0].clock; }
  // The viewer closes the run once it has ended, with Esc.
  void CloseAtTheEnd() {
    if (!closing_ && !page_.states.empty() && page_.last_state().ended) {
      Press(kEscape);
      closing_ = true;
    }
  }

  PageState page_;
  PagePlayer made_;
  bool closing_ = false;
};

TEST_F(PagePlayerTest, ShowsEachRetraceWhenItIsDueOnThePageClockAndTheEndUntilClosed) {
  page_.during_yield = [this] { CloseAtTheEnd(); };
  EXPECT_EQ(Play(Ticking), 0);
  EXPECT_EQ(page_.ended, 0) << "closed at its end";
  ASSERT_FALSE(page_.states.empty());
  const ShownState& first = page_.states[0];
  int playing = 0;
  for (const ShownState& shown : page_.states) {
    if (shown.state.ended) break;
    ++playing;
    EXPECT_NEAR(shown.clock - first.clock, shown.state.position - first.state.position, 1000)
        << "the retrace at " << shown.state.position << " shown at the wrong page time";
  }
  EXPECT_GE(playing, 69) << "a state at each retrace of the second";
  const PlayerState& end = page_.last_state();
  EXPECT_EQ(end.ended, 0);
  EXPECT_EQ(end.position, kSecond);
  ASSERT_TRUE(end.map.end().has_value()) << "known from the survey";
  EXPECT_EQ(end.map.end()->t, kSecond);
  EXPECT_GE(page_.drawn.size(), 10u) << "a picture for each line at least";
  EXPECT_GT(made_.player->memory().copies(), 0u) << "the runs leave copies for the seeks";
}

TEST_F(PagePlayerTest, AKeyOnThePictureReachesTheProgramATimeKeyOnlyThePlayer) {
  bool forward = false;
  bool pressed = false;
  page_.during_yield = [&] {
    if (!forward && Shown() >= 500000) {
      Press(kAltRight);
      forward = true;
    } else if (!pressed && Shown() >= kSecond) {
      Press(kX);
      pressed = true;
    }
    CloseAtTheEnd();
  };
  key_read = 0;
  EXPECT_EQ(Play(UntilAKey), 0);
  EXPECT_EQ(key_read, 'x') << "the program read the time key";
  const PlayerState& end = page_.last_state();
  ASSERT_EQ(end.ended, 0);
  // 0.5 s, 5 s forward, 0.5 s more.
  EXPECT_GE(end.position, 6 * kSecond);
  EXPECT_LT(end.position, 6 * kSecond + 50000);
  EXPECT_EQ(page_.ended, 0);
}

TEST_F(PagePlayerTest, APausedRunWakesOnlyNowAndThenUntilThePlayButton) {
  std::size_t yields_paused = 0;
  std::size_t first_yield = 0;
  bool pressed = false;
  page_.during_yield = [&] {
    if (Shown() < 0) return;
    if (first_yield == 0) first_yield = page_.yields.size();
    if (yields_paused == 0 && Shown() >= 10 * kSecond) {
      yields_paused = page_.yields.size() - first_yield;
      page_.controls.push_back(ChoosePaused{false});
    } else if (!pressed && yields_paused != 0 && Shown() >= 10500000) {
      Press(kX);
      pressed = true;
    }
    CloseAtTheEnd();
  };
  key_read = 0;
  EXPECT_EQ(Play(UntilAKey, {.paused = true}), 0);
  EXPECT_LE(yields_paused, 10 * kSecond / PageHost::kIdleSlice + 2);
  EXPECT_EQ(key_read, 'x');
  const auto played = std::find_if(page_.states.begin(), page_.states.end(),
                                   [](const ShownState& s) { return !s.state.paused; });
  ASSERT_NE(played, page_.states.begin());
  EXPECT_EQ((played - 1)->state.position, 0) << "still at the start when the play button came";
  EXPECT_NEAR(page_.last_state().position, 500000, 20000) << "half a second of play";
}

TEST_F(PagePlayerTest, ThePageHasControlWhileThePlayerSurveysTheRun) {
  page_.clock_per_look = 50;  // the run's work takes time
  std::vector<Micros> yielded;
  bool pressed = false;
  page_.during_yield = [&] {
    if (Shown() < 0) {
      yielded.push_back(page_.clock);
    } else if (!pressed) {
      Press(kX);
      pressed = true;
    }
    CloseAtTheEnd();
  };
  key_read = 0;
  EXPECT_EQ(Play(UntilAKey, {.survey_budget = kNever}), 0);
  ASSERT_GE(yielded.size(), 100u) << "30 minutes of run followed";
  Micros longest = 0;
  for (std::size_t i = 1; i < yielded.size(); ++i) {
    longest = std::max(longest, yielded[i] - yielded[i - 1]);
  }
  EXPECT_LE(longest, PageHost::kLongestBusy + 1000);
}

}  // namespace
}  // namespace pc
