// The player's checkpoints (timeline/player.h): when a run keeps one, which
// one a seek resumes, and what the resumed run takes over.
#include <stdexcept>
#include <utility>

#include "timeline/checkpoint_choice.h"
#include "timeline/player.h"

namespace pc {

void Player::KeepCheckpoint(Micros t) {
  // With checkpoints no run is a ghost, so every retrace is drawn for real.
  // The start needs none: a run begun again costs only the program's start.
  if (t == 0 || !checkpoints_.Due(t, keys_)) return;
  Checkpoints& kept = *options_.checkpoints;
  const std::uint64_t id = checkpoints_.Name();
  if (const std::optional<std::vector<std::uint8_t>> bytes = kept.Keep(id)) {
    Expected<PlayerKnowledge> knowledge = DecodeKnowledge(*bytes);
    if (!knowledge) {
      // Out through the program, which ends with the error.
      quit_ = true;
      throw std::runtime_error(knowledge.error().message);
    }
    return TakeOver(std::move(*knowledge), t);
  }
  if (!kept.Kept(id)) return checkpoints_.Missed(t);
  checkpoints_.Add(id, t, keys_, waiting_since_);
  KeepWithinBudget();
}

void Player::ResumeForSeek() {
  const std::optional<Micros> by = std::exchange(resume_by_, std::nullopt);
  const auto* catching_up = std::get_if<CatchingUp>(&phase_);
  if (!by || catching_up == nullptr || QuitRequested()) return;
  const std::optional<KeptMoment> from =
      ChooseCheckpoint(checkpoints_, keys_,
                       {.by = *by, .run_again = catching_up->run_again, .run_at = machine_now_});
  if (!from) return;
  PlayerKnowledge knowledge = Knowledge();
  // The resumed run had the keys of the run that kept it (answers to waits
  // beyond the horizon among them), and goes on in the run under way, which
  // answers the wait under way there if it was to.
  const std::optional<MomentKeys::Served> served = checkpoints_.keys().Serving(from->id, keys_);
  knowledge.keys.Took(from->t, *served->keys);
  if (served->answer) knowledge.keys.Add(*served->answer);
  knowledge.phase = CatchingUp{catching_up->target};
  if (options_.checkpoints->Resume(from->id, EncodeKnowledge(knowledge))) return;
  // It cannot be resumed: the seek goes as it would without it.
  checkpoints_.Forget(from->id);
  options_.checkpoints->Drop(from->id);
}

PlayerKnowledge Player::Knowledge() const {
  return {.keys = keys_,
          .course = course_,
          .changes = changes_,
          .checkpoints = checkpoints_,
          .phase = phase_,
          .step = step_,
          .loop = loop_,
          .speed = clock_.speed(),
          .paused = paused_,
          .help = help_,
          .viewer_keys = viewer_keys_,
          .seek_began = seek_began_,
          .last_look = last_look_,
          .last_picture_wall = last_picture_wall_,
          .console_printed = console_printed_,
          .survey_text = survey_text_};
}

void Player::TakeOver(PlayerKnowledge knowledge, Micros t) {
  keys_ = std::move(knowledge.keys);
  course_ = std::move(knowledge.course);
  changes_ = std::move(knowledge.changes);
  checkpoints_ = std::move(knowledge.checkpoints);
  phase_ = knowledge.phase;
  step_ = knowledge.step;
  loop_ = knowledge.loop;
  clock_.SetSpeed(knowledge.speed);
  paused_ = knowledge.paused;
  help_ = knowledge.help;
  viewer_keys_ = std::move(knowledge.viewer_keys);
  seek_began_ = knowledge.seek_began;
  last_look_ = knowledge.last_look;
  last_picture_wall_ = knowledge.last_picture_wall;
  console_printed_ = knowledge.console_printed;
  survey_text_ = std::move(knowledge.survey_text);
  resume_by_.reset();
  // This run took the keys up to its retrace and hurries on silent.
  next_key_ = keys_.FirstAfter(t);
  sound_.Hold();
  // What the host was shown last was the replaced run's: shown again.
  shown_.reset();
  subtitles_shown_.reset();
  host_.Resumed();
  // What the survey wrote before this moment and nobody printed.
  for (std::size_t i = console_printed_; i < console_writes_ && i < survey_text_.size(); ++i) {
    host_.WriteConsole(survey_text_[i]);
  }
  console_printed_ = std::max(console_printed_, console_writes_);
}

void Player::DropUnserved() {
  if (options_.checkpoints == nullptr) return;
  for (const std::uint64_t id : checkpoints_.ForgetUnserved(keys_)) options_.checkpoints->Drop(id);
}

void Player::KeepWithinBudget() {
  while (checkpoints_.Over(options_.checkpoints->bytes())) {
    const std::vector<std::uint64_t> gone = checkpoints_.Thin();
    if (gone.empty()) return;
    for (const std::uint64_t id : gone) options_.checkpoints->Drop(id);
  }
}

}  // namespace pc
