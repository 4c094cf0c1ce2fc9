#include "timeline/player.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "base/exit_codes.h"
#include "timeline/seek_plan.h"

namespace pc {
namespace {

constexpr KeyStroke kEsc{27, 0x01};
// At speeds where retraces follow each other faster than this on the wall
// clock, pictures are made at most this often.
constexpr Micros kShortestShowing = 12 * kMicrosPerMilli;
// A retrace due within this is shown at once rather than waited for.
constexpr Micros kDueEnough = kMicrosPerMilli;
// While the program polls for keys at every drawing call, the host's input
// is looked at this often.
constexpr Micros kLookInterval = 2 * kMicrosPerMilli;
constexpr Micros kShortJump = 5 * kMicrosPerSecond;
constexpr Micros kLongJump = 30 * kMicrosPerSecond;

}  // namespace

Player::Player(PlayerHost& host, PlayerOptions options)
    : host_(host), options_(std::move(options)), paused_(options_.paused) {
  Begin();
}

Player::Player(std::unique_ptr<PlayerHost> host, PlayerOptions options)
    : owned_host_(std::move(host)),
      host_(*owned_host_),
      options_(std::move(options)),
      paused_(options_.paused) {
  Begin();
}

void Player::Begin() {
  clock_.SetSpeed(options_.speed);
  course_.StartFrom(options_.known_course);
}

PlayerState Player::state() const {
  const auto* end = std::get_if<AtEnd>(&phase_);
  PlayerState s{.position = position_,
                .map = map(),
                .speed = clock_.speed(),
                .paused = paused_,
                .waiting = waiting_since_.has_value(),
                .help = help_,
                .loop = loop_};
  if (end != nullptr) {
    s.ended = end->exit_code;
    s.past_end = end->past_end;
  }
  if (seek_began_ && host_.WallNow() - *seek_began_ >= PlayerState::kSeekingSaidAfter) {
    s.seeking = Target();
  }
  return s;
}

Micros Player::Deadline() const {
  return std::holds_alternative<Surveying>(phase_) ? kSurveyUntil : kNever;
}

bool Player::QuitRequested() const {
  return quit_ || StopSignalGuard::Received() != 0;
}

bool Player::RestartRequested() const {
  const auto* catching_up = std::get_if<CatchingUp>(&phase_);
  return catching_up != nullptr && catching_up->run_again;
}

std::optional<Micros> Player::Target() const {
  const auto* catching_up = std::get_if<CatchingUp>(&phase_);
  if (catching_up == nullptr) return std::nullopt;
  return catching_up->target;
}

void Player::OnRunStart() {
  if (auto* catching_up = std::get_if<CatchingUp>(&phase_)) catching_up->run_again = false;
  sound_.BeginRun();
  subtitles_.BeginRun();
  next_key_ = 0;
  waiting_since_.reset();
  console_writes_ = 0;
  drawn_retrace_.reset();
  position_ = 0;
  retrace_ = 0;
  machine_now_ = 0;
}

void Player::OnEvent(Micros t, const MachineEvent& event) {
  if (RestartRequested()) return;
  machine_now_ = t;
  subtitles_.Take(event);
  if (const auto* sound = std::get_if<SoundEvent>(&event)) {
    sound_.Set(t, sound->actual_hz);
  } else if (std::holds_alternative<NoSoundEvent>(event)) {
    sound_.Set(t, 0);
  } else if (std::holds_alternative<WaitEvent>(event)) {
    course_.Learn(keys_, {t, RunMark::Kind::kWait});
    waiting_since_ = t;
    // Hurrying into a part of the run not yet decided, a wait is answered
    // as the recorder answers it.
    if (!std::holds_alternative<Live>(phase_) && t >= keys_.horizon()) {
      keys_.Add({t + kWaitAnswerDelay, kEnter, true});
    }
  } else if (const auto* mode = std::get_if<ModeEvent>(&event)) {
    if (t > 0 || !mode->text()) {
      course_.Learn(keys_,
                    {t, mode->text() ? RunMark::Kind::kTextMode : RunMark::Kind::kGraphicsMode});
    }
  }
}

void Player::OnRetrace(Micros t, const Screen& screen, bool changed) {
  FollowRetrace(t, screen, changed);
  ResumeForSeek();
}

void Player::PollKeys(Micros now, KeySink& keys) {
  TakeKeys(now, keys);
  ResumeForSeek();
}

void Player::OnEnd(Micros t, int exit_code, const Screen& screen) {
  FollowEnd(t, exit_code, screen);
  ResumeForSeek();
}

void Player::FollowRetrace(Micros t, const Screen& screen, bool changed) {
  host_.StayResponsive();
  if (RestartRequested() || QuitRequested()) return;
  machine_now_ = t;
  refresh_hz_ = std::max(1, screen.refresh_hz());
  const Micros before = retrace_;
  retrace_ = t;
  position_ = t;
  if (const std::optional<RunMemory::CopyMark> copy = memory_.CopyJustPassed()) {
    // The keys taken before the copy: it is taken before the retrace's.
    copy_keys_.Note(copy->id, copy->t - 1, keys_, waiting_since_);
  }
  // Before this retrace is noted, so that a run resumed here notes it too.
  if (options_.checkpoints != nullptr) KeepCheckpoint(t);
  NoteRetrace(t, changed);
  // A run that goes on past what was known of its course makes it known so
  // far: the bar and the scrubber span it, after a seek back too.
  if (!std::holds_alternative<Surveying>(phase_)) course_.LearnOpenUntil(keys_, t);
  if (const std::optional<Micros> target = Target()) {
    if (OnViewAt(t, refresh_hz_, *target)) {
      if (!StepLands(t)) return;
      Land(t, screen);
    } else {
      // A seek that takes its time says so.
      if (seek_began_ && host_.WallNow() - *seek_began_ >= PlayerState::kSeekingSaidAfter) {
        Publish();
      }
      return;
    }
  } else if (std::holds_alternative<Surveying>(phase_)) {
    if (!survey_began_) {
      // The start screen is on view while the run is followed.
      survey_began_ = host_.WallNow();
      host_.TakePicture(t, screen);
      host_.ShowPicture();
    }
    // A survey that took its time leaves the rest for later runs.
    if (host_.WallNow() - *survey_began_ > options_.survey_budget) EndSurvey(t, std::nullopt);
    return;
  } else {
    if (const std::optional<Micros> back = LoopBackAt(loop_, before, t); back && !paused_) {
      return Seek(*back);
    }
    ForgetTheCourseOfAnUnansweredWait(t);
    // Faster than the display can follow, a picture that the next one
    // replaces before it could be seen is not made.
    if (changed || picture_due_) {
      if (SoonReplaced()) {
        picture_due_ = true;
      } else {
        TakePictureOf(t, screen);
      }
    }
  }
  if (!Pace(t, screen)) return;
  host_.ShowPicture();
  FeedSound(t);
  Publish();
}

void Player::ForgetTheCourseOfAnUnansweredWait(Micros t) {
  // A wait the viewer leaves alone past the moment the recorder would have
  // answered it takes this run off the course it was known to have.
  if (!waiting_since_ || t < *waiting_since_ + kWaitAnswerDelay) return;
  course_.ForgetAfter(*waiting_since_);
}

bool Player::SoonReplaced() const {
  const Micros to_next = clock_.speed().WallFor(RetracePeriod());
  return to_next < kShortestShowing && host_.WallNow() - last_picture_wall_ < kShortestShowing;
}

void Player::TakePictureOf(Micros t, const Screen& screen) {
  host_.TakePicture(t, screen);
  picture_due_ = false;
  last_picture_wall_ = host_.WallNow();
}

void Player::Land(Micros t, const Screen& screen) {
  position_ = std::max(*Target(), t);
  phase_ = Live{};
  seek_began_.reset();
  TakePictureOf(position_, screen);
  host_.ClearSound();
  sound_.StartAt(position_, clock_.speed());
  clock_.Anchor(position_, host_.WallNow());
  if (!paused_) GoLive();
}

void Player::GoLive() {
  if (const std::optional<Micros> dropped = keys_.BranchAt(retrace_)) course_.ForgetAfter(*dropped);
  DropUnserved();
}

bool Player::Pace(Micros t, const Screen& screen) {
  const auto still_live = [this] {
    return std::holds_alternative<Live>(phase_) && !QuitRequested();
  };
  for (;;) {
    const Micros wall = host_.WallNow();
    Micros until = kNever;
    if (paused_) {
      if (picture_due_) TakePictureOf(t, screen);
      host_.ShowPicture();
      Publish();
    } else {
      const Micros left = clock_.Until(t, wall);
      if (left < kDueEnough && wall - last_look_ < kLookInterval) return still_live();
      until = left < kDueEnough ? wall : wall + left;
    }
    input_.clear();
    host_.Wait(until, input_);
    last_look_ = host_.WallNow();
    Handle(input_);
    if (!still_live()) return false;
    if (!paused_ && until == wall) return true;
  }
}

void Player::Handle(const std::vector<ViewerInput>& input) {
  for (const ViewerInput& in : input) {
    if (const auto* key = std::get_if<KeyStroke>(&in)) {
      viewer_keys_.push_back(*key);
    } else if (const auto* command = std::get_if<TimeCommand>(&in)) {
      Handle(*command);
    } else if (const auto* seek = std::get_if<SeekTo>(&in)) {
      step_.reset();
      Seek(seek->t);
    } else if (const auto* tenth = std::get_if<ToTenth>(&in)) {
      step_.reset();
      ToTenthOfTheWay(tenth->tenth);
    } else if (const auto* speed = std::get_if<ChooseSpeed>(&in)) {
      if (std::find(kSpeeds.begin(), kSpeeds.end(), speed->speed) != kSpeeds.end()) {
        SetSpeed(speed->speed);
      }
    } else if (const auto* pause = std::get_if<ChoosePaused>(&in)) {
      if (pause->paused != paused_) Handle(TimeCommand::kPlayPause);
    } else {
      quit_ = true;
    }
  }
}

void Player::Handle(TimeCommand command) {
  // Any other time control puts the help away.
  if (command != TimeCommand::kHelp) help_ = false;
  if (command != TimeCommand::kStepBack && command != TimeCommand::kStepForward) step_.reset();
  switch (command) {
    case TimeCommand::kPlayPause:
      if (Ended()) return;
      paused_ = !paused_;
      if (!paused_) {
        clock_.Drop();
        GoLive();
      }
      return;
    case TimeCommand::kBack5:
      return Seek(Aim() - kShortJump);
    case TimeCommand::kForward5:
      return Seek(Aim() + kShortJump);
    case TimeCommand::kBack30:
      return Seek(Aim() - kLongJump);
    case TimeCommand::kForward30:
      return Seek(Aim() + kLongJump);
    case TimeCommand::kSlower:
      return SetSpeed(SlowerSpeed(clock_.speed()));
    case TimeCommand::kFaster:
      return SetSpeed(FasterSpeed(clock_.speed()));
    case TimeCommand::kStepBack:
      return StepBack();
    case TimeCommand::kStepForward:
      return StepForward();
    case TimeCommand::kRetraceBack:
      paused_ = true;
      // The retrace before the one on view, or a retrace before the moment
      // a seek is still on its way to.
      return Seek(Landing(phase_) ? *Target() - RetracePeriod() : retrace_ - 1);
    case TimeCommand::kRetraceForward:
      paused_ = true;
      return Seek((Landing(phase_) ? *Target() : retrace_) + RetracePeriod());
    case TimeCommand::kRestart:
      return Seek(0);
    case TimeCommand::kToEnd:
      if (map().end()) Seek(kNever);
      return;
    case TimeCommand::kToTenth:
      // Comes as ToTenth, with its digit.
      return;
    case TimeCommand::kLoop:
      loop_ = Toggled(loop_);
      return Publish();
    case TimeCommand::kLoopFrom:
      loop_ = WithFrom(loop_, Aim());
      return Publish();
    case TimeCommand::kLoopUntil:
      loop_ = WithUntil(loop_, Aim());
      return Publish();
    case TimeCommand::kHelp:
      help_ = !help_;
      return Publish();
  }
}

void Player::ToTenthOfTheWay(int tenth) {
  help_ = false;
  const Micros span = std::max(KnownSpan(map()), position_);
  if (span > 0) Seek(span * std::clamp(tenth, 0, 9) / 10);
}

std::optional<Micros> Player::UnansweredWait() const {
  if (!waiting_since_ || keys_.FirstAfter(*waiting_since_) != keys_.keys().size()) {
    return std::nullopt;
  }
  return waiting_since_;
}

void Player::Seek(Micros t) {
  viewer_keys_.clear();
  const SeekPlan plan = PlanSeek({.phase = phase_,
                                  .position = position_,
                                  .retrace = retrace_,
                                  .refresh_hz = refresh_hz_,
                                  .unanswered_wait = UnansweredWait()},
                                 t);
  if (auto* end = std::get_if<AtEnd>(&phase_)) end->past_end = plan.past_end;
  if (plan.go == SeekPlan::Go::kStay) {
    position_ = plan.target;
    return Publish();
  }
  if (plan.branch_at) keys_.BranchAt(*plan.branch_at);
  if (plan.answer_wait) keys_.Add({*plan.branch_at + kWaitAnswerDelay, kEnter, true});
  if (plan.branch_at) DropUnserved();
  if (!seek_began_) seek_began_ = host_.WallNow();
  sound_.Hold();
  if (plan.go == SeekPlan::Go::kRunAgain) return RunAgainTo(plan.target);
  phase_ = CatchingUp{plan.target};
  next_key_ = keys_.FirstAfter(machine_now_);
  if (options_.checkpoints != nullptr) {
    resume_by_ = plan.target;
    return;
  }
  // Over ground a run went before, the machine goes as a ghost.
  memory_.GhostAhead(copy_keys_.Latest(CopiesKept(), machine_now_, plan.target, keys_));
}

std::vector<KeptMoment> Player::CopiesKept() {
  std::vector<KeptMoment> kept;
  for (const RunMemory::CopyMark& copy : memory_.Copies()) kept.push_back({copy.id, copy.t});
  copy_keys_.KeepOnly(kept);
  return kept;
}

Micros Player::Aim() const {
  return Landing(phase_) ? *Target() : position_;
}

Micros Player::RetracePeriod() const {
  // The next retrace, however the periods of 1e6 / hz round.
  return (kMicrosPerSecond + refresh_hz_ - 1) / refresh_hz_;
}

void Player::EndSurvey(Micros t, std::optional<int> exit_code) {
  if (exit_code) {
    course_.LearnEnd(keys_, {t, *exit_code});
  } else {
    course_.LearnOpenUntil(keys_, t);
  }
  RunAgainTo(std::max<Micros>(0, options_.at));
}

void Player::RunAgainTo(Micros t) {
  RunAgainDrawingFrom(t, t);
}

void Player::RunAgainDrawingFrom(Micros t, Micros drawn_from) {
  // The run under way is left, its end too.
  phase_ = CatchingUp{t, true};
  if (options_.checkpoints != nullptr) {
    resume_by_ = drawn_from;
    return;
  }
  memory_.PlanGhost(copy_keys_.Latest(CopiesKept(), 0, drawn_from, keys_));
}

void Player::SetSpeed(Speed speed) {
  clock_.Anchor(position_, host_.WallNow());
  clock_.SetSpeed(speed);
  sound_.SetSpeed(position_, speed);
  Publish();
}

void Player::TakeKeys(Micros now, KeySink& keys) {
  if (RestartRequested()) return;
  machine_now_ = now;
  if (!std::holds_alternative<Live>(phase_)) {
    const std::vector<TimedKey>& all = keys_.keys();
    while (next_key_ < all.size() && all[next_key_].t <= now) Deliver(keys, all[next_key_++].key);
    keys_.Reach(now);
    return;
  }
  if (const Micros wall = host_.WallNow(); wall - last_look_ >= kLookInterval) {
    input_.clear();
    host_.Wait(wall, input_);
    last_look_ = wall;
    Handle(input_);
    if (!std::holds_alternative<Live>(phase_)) return;
  }
  while (!viewer_keys_.empty() && !paused_) {
    const KeyStroke key = viewer_keys_.front();
    viewer_keys_.pop_front();
    keys_.Add({now, key});
    course_.ForgetAfter(now);
    Deliver(keys, key);
  }
  keys_.Reach(now);
}

void Player::Deliver(KeySink& keys, KeyStroke key) {
  keys.Press(key);
  waiting_since_.reset();
}

Micros Player::NextKeyDue(Micros now) {
  const Micros frame = kMicrosPerSecond / refresh_hz_;
  if (std::holds_alternative<Live>(phase_) || RestartRequested()) {
    return viewer_keys_.empty() || paused_ ? now + frame : now;
  }
  const std::vector<TimedKey>& all = keys_.keys();
  return next_key_ < all.size() ? all[next_key_].t : now + frame;
}

void Player::FollowEnd(Micros t, int exit_code, const Screen& screen) {
  if (RestartRequested() || QuitRequested()) return;
  if (std::holds_alternative<Surveying>(phase_)) {
    const bool cut_off = exit_code == kExitCutOff && t >= kSurveyUntil;
    return EndSurvey(t, cut_off ? std::nullopt : std::optional<int>(exit_code));
  }
  course_.LearnEnd(keys_, {t, exit_code});
  step_.reset();
  bool past_end = false;
  const bool played_into_it = !Target().has_value();
  if (const std::optional<Micros> target = Target()) {
    past_end = *target > t && *target != kNever;
    phase_ = CatchingUp{t};
    Land(t, screen);
  } else {
    TakePictureOf(t, screen);
  }
  phase_ = AtEnd{exit_code, past_end};
  waiting_since_.reset();
  position_ = t;
  samples_.clear();
  sound_.End(t, samples_);
  if (Heard(clock_.speed()) && !samples_.empty()) host_.QueueSound(samples_);
  host_.ShowPicture();
  Publish();
  if (const std::optional<Micros> again = LoopAtEnd(loop_); again && played_into_it && !paused_) {
    return Seek(*again);
  }
  if (!options_.exit_at_end) HoldEnd();
  if (!RestartRequested()) host_.Closed(exit_code);
}

void Player::HoldEnd() {
  while (!QuitRequested() && !RestartRequested()) {
    input_.clear();
    host_.Wait(kNever, input_);
    for (const ViewerInput& in : input_) {
      const auto* key = std::get_if<KeyStroke>(&in);
      if (key != nullptr && Ended()) {
        // Esc closes and Enter plays the cartoon again, as the window's
        // note says; other keys, pressed to end the cartoon a moment too
        // late, do nothing.
        if (*key == kEsc) return;
        if (*key == kEnter) {
          paused_ = false;
          Seek(0);
        }
      } else {
        // Once a seek has left the end, what follows counts as in play.
        Handle(std::vector<ViewerInput>{in});
      }
      if (QuitRequested()) return;
    }
    host_.ShowPicture();
    Publish();
  }
}

void Player::FeedSound(Micros t) {
  samples_.clear();
  if (!Heard(clock_.speed())) return sound_.SkipUntil(t);
  sound_.RenderUntil(t, samples_);
  if (!samples_.empty()) host_.QueueSound(samples_);
}

void Player::WriteConsole(std::string_view utf8) {
  // Every run counts its writes, the survey too, so that a run resumed from
  // a checkpoint knows how far it has written.
  const std::size_t write = console_writes_++;
  if (std::holds_alternative<Surveying>(phase_)) {
    // Printed by the run that goes past it for the viewer, or by one
    // resumed after it from a checkpoint the survey kept.
    if (options_.checkpoints != nullptr) survey_text_.emplace_back(utf8);
    return;
  }
  // Text a run wrote before is not written again when the run is played
  // again.
  if (write < console_printed_) return;
  console_printed_ = console_writes_;
  if (console_printed_ >= survey_text_.size()) survey_text_.clear();
  host_.WriteConsole(utf8);
}

void Player::Publish() {
  if (subtitles_shown_ != subtitles_.lines()) {
    subtitles_shown_ = subtitles_.lines();
    host_.ShowSubtitles(subtitles_.lines());
  }
  PlayerState now = state();
  if (shown_ && *shown_ == now) return;
  host_.ShowState(now);
  shown_ = std::move(now);
}

}  // namespace pc
