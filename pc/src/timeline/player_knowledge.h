// PlayerKnowledge: what a player hands the run it resumes from a checkpoint
// (timeline/checkpoints.h). A checkpoint holds the run as it was, the
// player in it too; what the player learnt and was told since is not in it.
// So the resumed run takes over this from the run it replaces: the run's
// keys and horizon, what is known of the course and of where the picture
// changes, the checkpoints themselves, the viewer's choices (loop, speed,
// pause, help), the seek under way (its target, when it began, the step it
// is part of), the keys the viewer pressed meanwhile, and how much of the
// console text is printed. What belongs to the run stays the checkpoint's:
// its time and position, its sound and subtitles, the wait under way, how
// far it delivered its keys and wrote its console.
//
// As bytes (base/byte_codec.h), for the run in another process or memory;
// a decoder that takes only what the encoder writes, so that a resumed run
// given anything else ends with an error rather than guessing.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/expected.h"
#include "keyboard/key_stroke.h"
#include "timeline/checkpoint_book.h"
#include "timeline/known_course.h"
#include "timeline/loop_rule.h"
#include "timeline/picture_changes.h"
#include "timeline/play_phase.h"
#include "timeline/run_keys.h"
#include "timeline/speed.h"

namespace pc {

// A step under way to a picture that differs: back from, or forward from,
// the retrace on view when it began.
struct StepSearch {
  bool back = false;
  Micros from = 0;
  Micros known_from = 0;  // back: where what was known before began
  friend bool operator==(const StepSearch&, const StepSearch&) = default;
};

struct PlayerKnowledge {
  RunKeys keys;
  KnownCourse course;
  PictureChanges changes;
  CheckpointBook checkpoints;
  PlayPhase phase;
  std::optional<StepSearch> step;
  Loop loop;
  Speed speed = kNormalSpeed;
  bool paused = false;
  bool help = false;
  std::deque<KeyStroke> viewer_keys;
  // On the host's wall clock: when the seek began, when the host's input
  // was last looked at, when it last took a picture.
  std::optional<Micros> seek_began;
  Micros last_look = 0;
  Micros last_picture_wall = 0;
  // How many of the runs' console writes are printed, and the text of those
  // the survey wrote, unprinted, by their number.
  std::size_t console_printed = 0;
  std::vector<std::string> survey_text;
};

std::vector<std::uint8_t> EncodeKnowledge(const PlayerKnowledge& knowledge);
Expected<PlayerKnowledge> DecodeKnowledge(std::span<const std::uint8_t> bytes);

}  // namespace pc
