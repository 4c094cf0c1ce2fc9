#include "timeline/player.h"

#include <algorithm>
#include <variant>

#include "base/exit_codes.h"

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
    : host_(host),
      options_(options),
      target_(std::max<Micros>(0, options.at)),
      paused_(options.paused) {
  clock_.SetSpeed(options.speed);
  memory_.WatchKeys(&keys_.keys());
}

PlayerState Player::state() const {
  return {position_, &map_,  clock_.speed(), paused_, waiting_since_.has_value(),
          help_,     ended_, past_end_};
}

bool Player::QuitRequested() const {
  return quit_ || StopSignalGuard::Received() != 0;
}

void Player::OnRunStart() {
  restart_ = false;
  sound_.BeginRun();
  subtitles_.BeginRun();
  next_key_ = 0;
  waiting_since_.reset();
  ended_.reset();
  console_writes_ = 0;
  position_ = 0;
  retrace_ = 0;
  machine_now_ = 0;
}

void Player::OnEvent(Micros t, const MachineEvent& event) {
  if (restart_) return;
  machine_now_ = t;
  subtitles_.Take(event);
  if (const auto* sound = std::get_if<SoundEvent>(&event)) {
    sound_.Set(t, sound->actual_hz);
  } else if (std::holds_alternative<NoSoundEvent>(event)) {
    sound_.Set(t, 0);
  } else if (std::holds_alternative<WaitEvent>(event)) {
    map_.Learn({t, RunMark::Kind::kWait});
    waiting_since_ = t;
    // Hurrying into a part of the run not yet decided, a wait is answered
    // as the recorder answers it.
    if (mode_ != Mode::kLive && t >= keys_.horizon()) {
      keys_.Add({t + kWaitAnswerDelay, kEnter, true});
    }
  } else if (const auto* mode = std::get_if<ModeEvent>(&event)) {
    if (t > 0 || !mode->text()) {
      map_.Learn({t, mode->text() ? RunMark::Kind::kTextMode : RunMark::Kind::kGraphicsMode});
    }
  }
}

void Player::OnRetrace(Micros t, const Screen& screen, bool changed) {
  if (restart_ || QuitRequested()) return;
  machine_now_ = t;
  refresh_hz_ = std::max(1, screen.refresh_hz());
  retrace_ = t;
  position_ = t;
  if (mode_ == Mode::kCatchUp && OnViewAt(t, refresh_hz_, target_)) {
    Land(t, screen);
  } else if (mode_ == Mode::kSurvey) {
    if (!survey_began_) {
      // The start screen is on view while the run is followed.
      survey_began_ = host_.WallNow();
      host_.TakePicture(t, screen);
      host_.ShowPicture();
    }
    // A survey that took its time leaves the rest for later runs.
    if (host_.WallNow() - *survey_began_ > options_.survey_budget) EndSurvey(t, std::nullopt);
    return;
  } else if (mode_ != Mode::kLive) {
    return;
  } else {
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
  const std::optional<RunEnd>& end = map_.end();
  if (end && end->t > *waiting_since_) map_.ForgetAfter(*waiting_since_);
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
  mode_ = Mode::kLive;
  position_ = std::max(target_, t);
  TakePictureOf(position_, screen);
  host_.ClearSound();
  sound_.StartAt(position_, clock_.speed());
  clock_.Anchor(position_, host_.WallNow());
  if (!paused_) GoLive();
}

void Player::GoLive() {
  if (const std::optional<Micros> dropped = keys_.BranchAt(retrace_)) map_.ForgetAfter(*dropped);
}

bool Player::Pace(Micros t, const Screen& screen) {
  const auto still_live = [this] { return mode_ == Mode::kLive && !restart_ && !QuitRequested(); };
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
      Seek(seek->t);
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
  switch (command) {
    case TimeCommand::kPlayPause:
      if (ended_) return;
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
      paused_ = true;
      // The retrace before the one on view, or a retrace before the moment
      // a seek is still on its way to.
      return Seek(Landing() ? target_ - RetracePeriod() : retrace_ - 1);
    case TimeCommand::kStepForward:
      paused_ = true;
      return Seek((Landing() ? target_ : retrace_) + RetracePeriod());
    case TimeCommand::kRestart:
      return Seek(0);
    case TimeCommand::kToEnd:
      if (map_.end()) Seek(kNever);
      return;
    case TimeCommand::kHelp:
      help_ = !help_;
      return Publish();
  }
}

void Player::Seek(Micros t) {
  t = std::max<Micros>(t, 0);
  viewer_keys_.clear();
  if (ended_ && t >= position_) {
    // Nothing lies beyond the end.
    past_end_ = t > position_;
    return Publish();
  }
  past_end_ = false;
  bool go_on = !ended_ && t >= position_;
  if (go_on && !Landing() && OnViewAt(retrace_, refresh_hz_, t)) {
    position_ = t;  // already on view
    return Publish();
  }
  // A wait the viewer left unanswered is not part of the run: hurrying past
  // it answers it as the recorder would, 1 s after it began.
  if (waiting_since_ && keys_.FirstAfter(*waiting_since_) == keys_.keys().size()) {
    const Micros began = *waiting_since_;
    keys_.BranchAt(began);
    if (retrace_ >= began + kWaitAnswerDelay) {
      go_on = false;
    } else if (go_on) {
      keys_.Add({began + kWaitAnswerDelay, kEnter, true});
    }
  }
  mode_ = Mode::kCatchUp;
  target_ = t;
  sound_.Hold();
  // A restart asked for already, by a seek that has not landed, is planned
  // again for this moment.
  if (go_on && !restart_) {
    next_key_ = keys_.FirstAfter(machine_now_);
    // Over ground a run went before, the machine goes as a ghost.
    memory_.GhostAhead(machine_now_, t, keys_.keys(), keys_.horizon());
  } else {
    Restart();
  }
}

bool Player::Landing() const {
  return (mode_ == Mode::kCatchUp || restart_) && target_ != kNever;
}

Micros Player::Aim() const {
  return Landing() ? target_ : position_;
}

Micros Player::RetracePeriod() const {
  // The next retrace, however the periods of 1e6 / hz round.
  return (kMicrosPerSecond + refresh_hz_ - 1) / refresh_hz_;
}

void Player::EndSurvey(Micros t, std::optional<int> exit_code) {
  if (exit_code) {
    map_.LearnEnd({t, *exit_code});
  } else {
    map_.LearnOpenUntil(t);
  }
  mode_ = Mode::kCatchUp;
  target_ = std::max<Micros>(0, options_.at);
  Restart();
}

void Player::Restart() {
  restart_ = true;
  // The run under way is left, its end too.
  ended_.reset();
  memory_.PlanGhost(target_, keys_.keys(), keys_.horizon());
}

void Player::SetSpeed(Speed speed) {
  clock_.Anchor(position_, host_.WallNow());
  clock_.SetSpeed(speed);
  sound_.SetSpeed(position_, speed);
  Publish();
}

void Player::PollKeys(Micros now, KeySink& keys) {
  if (restart_) return;
  machine_now_ = now;
  if (mode_ != Mode::kLive) {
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
    if (mode_ != Mode::kLive || restart_) return;
  }
  while (!viewer_keys_.empty() && !paused_) {
    const KeyStroke key = viewer_keys_.front();
    viewer_keys_.pop_front();
    keys_.Add({now, key});
    map_.ForgetAfter(now);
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
  if (mode_ == Mode::kLive || restart_) return viewer_keys_.empty() || paused_ ? now + frame : now;
  const std::vector<TimedKey>& all = keys_.keys();
  return next_key_ < all.size() ? all[next_key_].t : now + frame;
}

void Player::OnEnd(Micros t, int exit_code, const Screen& screen) {
  if (restart_ || QuitRequested()) return;
  if (mode_ == Mode::kSurvey) {
    const bool cut_off = exit_code == kExitCutOff && t >= kSurveyUntil;
    return EndSurvey(t, cut_off ? std::nullopt : std::optional<int>(exit_code));
  }
  map_.LearnEnd({t, exit_code});
  if (mode_ == Mode::kCatchUp) {
    past_end_ = target_ > t && target_ != kNever;
    target_ = t;
    Land(t, screen);
  } else {
    TakePictureOf(t, screen);
  }
  ended_ = exit_code;
  waiting_since_.reset();
  position_ = t;
  samples_.clear();
  sound_.End(t, samples_);
  if (Heard(clock_.speed()) && !samples_.empty()) host_.QueueSound(samples_);
  host_.ShowPicture();
  Publish();
  if (!options_.exit_at_end) HoldEnd();
}

void Player::HoldEnd() {
  while (!QuitRequested() && !restart_) {
    input_.clear();
    host_.Wait(kNever, input_);
    for (const ViewerInput& in : input_) {
      const auto* key = std::get_if<KeyStroke>(&in);
      if (key != nullptr && ended_) {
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
  if (mode_ == Mode::kSurvey) return;
  // Text a run wrote before is not written again when the run is played
  // again.
  if (console_writes_++ < console_printed_) return;
  console_printed_ = console_writes_;
  host_.WriteConsole(utf8);
}

void Player::Publish() {
  if (subtitles_shown_ != subtitles_.lines()) {
    subtitles_shown_ = subtitles_.lines();
    host_.ShowSubtitles(subtitles_.lines());
  }
  const PlayerState now = state();
  if (shown_ && *shown_ == now) return;
  host_.ShowState(now);
  shown_ = now;
}

}  // namespace pc
