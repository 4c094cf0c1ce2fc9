// What the timeline knows of a run's course, kept for as long as it holds
// for the run's keys; and the course the build records for it.
#include "timeline/known_course.h"

#include <gtest/gtest.h>

#include "keyboard/key_schedule.h"
#include "timeline/course_file.h"

namespace pc {
namespace {

constexpr Micros kS = kMicrosPerSecond;
constexpr KeyStroke kX{'x', 0x2D};

// The recorder's course: a wait at 1 s, answered at 2 s; the end at 5 s.
RunMap Recorders() {
  // Only the wait is learned as a mark; its answer at 2 s follows from it, one second later.
  RunMap map;
  map.Learn({15, RunMark::Kind::kGraphicsMode});
  map.Learn({1 * kS, RunMark::Kind::kWait});
  map.LearnEnd({5 * kS, 0});
  return map;
}

// `horizon` is how far the keys are decided. With no keys, a horizon of 1.5 s leaves the answer at
// 2 s open, while one of 3 s says that it never came.
RunKeys Keys(std::vector<TimedKey> keys, Micros horizon) {
  RunKeys run;
  for (const TimedKey& key : keys) run.Add(key);
  run.Reach(horizon);
  return run;
}

TEST(KnownCourse, TheRecordersCourseHoldsAsLongAsTheKeysAreItsOwn) {
  const TimedKey answer{2 * kS, kEnter, true};
  struct Case {
    const char* what;
    RunKeys keys;
    Micros leaves;
    bool end_known;
    std::size_t marks;
  };
  // The course stops holding at the first difference. A key at 0.5 s comes before the wait at 1 s,
  // so only the graphics mark is left; one at 1.5 s keeps both marks but loses the end. Who
  // pressed the key does not count: the viewer's Enter at 2 s matches the recorder's.
  const Case cases[] = {
      {"nothing decided yet", Keys({}, 0), kNever, true, 2},
      {"the wait answered as the recorder does", Keys({answer}, 5 * kS), kNever, true, 2},
      {"the viewer's Enter at the answer's moment", Keys({{2 * kS, kEnter, false}}, 5 * kS), kNever,
       true, 2},
      {"a key of the viewer's before the wait", Keys({{kS / 2, kX, false}}, 5 * kS), kS / 2, false,
       1},
      {"another key at the wait", Keys({{1500000, kX, false}}, 5 * kS), 1500000, false, 2},
      {"the wait left unanswered past its answer", Keys({}, 3 * kS), 2 * kS, false, 2},
      {"the wait left alone, not yet past its answer", Keys({}, 1500000), kNever, true, 2},
  };
  for (const Case& c : cases) {
    KnownCourse course;
    course.StartFrom(Recorders());
    EXPECT_EQ(course.Leaves(c.keys), c.leaves) << c.what;
    const RunMap map = course.For(c.keys);
    EXPECT_EQ(map.end().has_value(), c.end_known) << c.what;
    EXPECT_EQ(map.marks().size(), c.marks) << c.what;
  }
}

TEST(KnownCourse, ABranchKeepsItsOwnCourseAndForgetsItWhenItIsLeft) {
  KnownCourse course;
  course.StartFrom(Recorders());
  // A key at 0.5 s ends the run at 0.6 s.
  const RunKeys pressed = Keys({{kS / 2, kX, false}}, kS / 2);
  // What was known past the key is dropped, then the new end is learned for these keys alone.
  course.ForgetAfter(kS / 2);
  course.LearnEnd(pressed, {600000, 0});
  ASSERT_TRUE(course.For(pressed).end());
  EXPECT_EQ(course.For(pressed).end()->t, 600000);
  EXPECT_EQ(course.recorders().end()->t, 5 * kS) << "the recorder's course is not the branch's";
  // Played again from the start, the key dropped: the recorder's course.
  EXPECT_EQ(course.For(Keys({}, 0)), Recorders());
}

TEST(CourseFile, ReadsTheBuildsLinesAndSaysWhatIsWrongWithOthers) {
  // A line holds the program, the profile, then `end` with two numbers or `open` with one, then
  // the marks as kind:time in order of time.
  const Expected<CourseLine> ends =
      ParseCourseLine("villages period end:34905785:0 graphics:15 wait:33905755 text:34905785");
  ASSERT_TRUE(ends) << ends.error().message;
  EXPECT_EQ(ends->program, "villages");
  EXPECT_EQ(ends->profile, "period");
  EXPECT_EQ(ends->course.end(), (RunEnd{34905785, 0}));
  ASSERT_EQ(ends->course.marks().size(), 3u);
  EXPECT_EQ(ends->course.marks()[1], (RunMark{33905755, RunMark::Kind::kWait}));

  const Expected<CourseLine> open = ParseCourseLine("spinstar period open:1800000000 graphics:15");
  ASSERT_TRUE(open);
  EXPECT_FALSE(open->course.end());
  EXPECT_EQ(open->course.open_until(), 1800000000);

  // In turn: neither end nor open, an end with one number, a misspelt word, a time that is no
  // number, marks out of order, an unknown mark and a negative time.
  for (const char* bad : {"villages period", "villages period end:12", "villages period ends:1:0",
                          "villages period end:1:0 wait:x", "villages period end:9:0 wait:5 wait:3",
                          "villages period end:1:0 beep:4", "villages period open:-5"}) {
    EXPECT_FALSE(ParseCourseLine(bad)) << bad;
  }
}

}  // namespace
}  // namespace pc
