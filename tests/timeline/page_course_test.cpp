// What the page's timeline shows of a cartoon's course, through the page's
// frontend as the page's program makes it (the player over the page's host,
// the course the build recorded), on real cartoons: the length and the marks
// before the first picture, and kept through a key that ends the run and
// playing it again, and through a wait left unanswered and a seek back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_page.h"
#include "frontends/web/page_player.h"
#include "in_process_cartoons.h"
#include "machine/run_loop.h"
#include "timeline/course_file.h"

namespace pc::testing {
namespace {

constexpr Micros kS = kMicrosPerSecond;
constexpr BrowserKey kX{"x", "KeyX"};
constexpr BrowserKey kEnterKey{"Enter", "Enter"};
constexpr BrowserKey kEscape{"Escape", "Escape"};
// villages as the build recorded it: its wait, and its end.
constexpr Micros kVillagesWait = 33905755;
constexpr Micros kVillagesEnd = 34905785;
constexpr Micros kAquariumEnd = 254857964;

// What the viewer does, a step at a time: each step waits for the page's
// latest state to meet its condition, checks it and acts.
struct Step {
  const char* what;
  std::function<bool(const PlayerState&)> when;
  std::function<void(const PlayerState&)> then;
};

class PageCourseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RunInBinDirectory(); }

  // Plays `name` on the page's frontend until the steps are done and the
  // viewer closes it at its end.
  void Play(const std::string& name, std::vector<Step> steps, PlayerOptions options = {}) {
    const MachineSettings settings = CartoonSettings(name, "period");
    const std::optional<RunMap> known = ReadKnownCourse(settings.driver_dir, name, "period");
    ASSERT_TRUE(known) << "the build records the course of " << name;
    options.known_course = *known;
    std::size_t next = 0;
    page_.during_yield = [&] {
      if (page_.states.empty()) return;
      const PlayerState& now = page_.last_state();
      if (next < steps.size() && steps[next].when(now)) {
        const Step& step = steps[next++];
        SCOPED_TRACE(step.what);
        step.then(now);
      } else if (next == steps.size() && now.ended && !closed_) {
        Press(kEscape);
        closed_ = true;
      }
    };
    made_ = MakePagePlayer(std::make_unique<FakePage>(page_), options);
    RunMachine(settings, *made_.player, FindInProcessCartoon(name).main_routine);
    EXPECT_EQ(next, steps.size()) << "steps done";
    EXPECT_TRUE(page_.ended.has_value()) << "closed at its end";
  }
  void Press(const BrowserKey& key) { EXPECT_TRUE(made_.host->KeyDown(key)) << key.key; }
  void SeekTo(Micros t) { page_.controls.push_back(pc::SeekTo{t}); }

  PageState page_;
  PagePlayer made_;
  bool closed_ = false;
};

bool Ends(const PlayerState& s, Micros t) {
  return s.map.end() && s.map.end()->t == t;
}

TEST_F(PageCourseTest, TheLengthAndMarksAreKnownBeforeTheFirstPictureWhateverTheSurveyReaches) {
  page_.clock_per_look = 2000;  // the survey's budget runs out early
  Play("aquarium", {{"the first state", [](const PlayerState&) { return true; },
                     [this](const PlayerState& s) {
                       EXPECT_TRUE(Ends(s, kAquariumEnd)) << "the whole length";
                       std::size_t waits = 0;
                       for (const RunMark& m : s.map.marks()) {
                         waits += m.kind == RunMark::Kind::kWait ? 1 : 0;
                       }
                       EXPECT_EQ(waits, 2u) << "both waits marked";
                       ASSERT_FALSE(page_.marks.empty());
                       EXPECT_EQ(page_.marks.front(), s.map.marks()) << "the page got the marks";
                       SeekTo(kNever);
                     }}});
}

TEST_F(PageCourseTest, AKeyThatEndsTheRunAndPlayingAgainKeepTheLength) {
  Play("villages",
       {{"at 1 s a key", [](const PlayerState& s) { return s.position >= kS; },
         [this](const PlayerState& s) {
           EXPECT_TRUE(Ends(s, kVillagesEnd));
           Press(kX);
         }},
        {"the key ended it", [](const PlayerState& s) { return s.ended.has_value(); },
         [this](const PlayerState& s) {
           ASSERT_TRUE(s.map.end());
           EXPECT_LT(s.map.end()->t, 2 * kS) << "this run's end";
           Press(kEnterKey);
         }},
        {"playing again", [](const PlayerState& s) { return !s.ended && s.position > kS / 2; },
         [this](const PlayerState& s) {
           EXPECT_TRUE(Ends(s, kVillagesEnd)) << "the recorder's course again";
           EXPECT_EQ(s.map.marks().size(), 3u);
           SeekTo(kNever);
         }}});
}

TEST_F(PageCourseTest, AWaitLeftUnansweredForgetsTheEndUntilASeekBack) {
  Play("villages",
       {{"to the wait", [](const PlayerState&) { return true; },
         [this](const PlayerState&) { SeekTo(kVillagesWait - kS); }},
        {"past the answer, unanswered",
         [](const PlayerState& s) { return s.position > kVillagesWait + 3 * kS / 2; },
         [this](const PlayerState& s) {
           EXPECT_TRUE(s.waiting);
           EXPECT_FALSE(s.map.end()) << "the run no longer goes the recorder's way";
           EXPECT_FALSE(s.map.marks().empty()) << "what came before is still known";
           SeekTo(10 * kS);
         }},
        {"back", [](const PlayerState& s) { return s.position < 11 * kS && !s.waiting; },
         [this](const PlayerState& s) {
           EXPECT_TRUE(Ends(s, kVillagesEnd)) << "the wait answered again";
           SeekTo(kNever);
         }}});
}

}  // namespace
}  // namespace pc::testing
