// The recorder's course of each cartoon as the build recorded it, so that a
// player knows a cartoon's length and marks before its first picture: the
// file courses.txt in the driver directory, one line a cartoon, written by
// the build from each cartoon's recorded trace (programs/record_courses.cmake):
//
//   NAME PROFILE END MARK...
//
// END is `end:T:CODE` (the run ends at T with exit code CODE) or `open:T`
// (followed to T, it did not end); each MARK is `wait:T`, `graphics:T` or
// `text:T`; times in microseconds, marks in time order. A course holds only
// for the machine profile it was recorded on. Lines starting with # are
// comments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/expected.h"
#include "timeline/run_map.h"

namespace pc {

inline constexpr const char* kCourseFileName = "courses.txt";

// The course of one line, with its program's name and profile; an error
// saying what is wrong with it.
struct CourseLine {
  std::string program;
  std::string profile;
  RunMap course;
};
Expected<CourseLine> ParseCourseLine(std::string_view line);

// The course of `program` on `profile` from the file in `driver_dir`; none
// where the file, or the program's line for that profile, is not there or
// cannot be read (a player then learns the course as it plays).
std::optional<RunMap> ReadKnownCourse(const std::string& driver_dir, std::string_view program,
                                      std::string_view profile);

}  // namespace pc
