// The player's steps to a picture that differs (timeline/player.h).
#include "timeline/player.h"
#include "timeline/seek_plan.h"

namespace pc {

void Player::NoteRetrace(Micros t, bool changed) {
  changes_.Follow(keys_);
  if (memory_.ghost()) {
    drawn_retrace_.reset();
    return;
  }
  // The first retrace of a run that draws from its start is the start
  // picture; after a ghost, the first one drawn only begins what is known.
  if (t == 0 && !drawn_retrace_) changes_.SawStart(t);
  if (drawn_retrace_ && *drawn_retrace_ < t) changes_.Saw(*drawn_retrace_, t, changed);
  drawn_retrace_ = t;
}

void Player::StepBack() {
  paused_ = true;
  if (step_ && step_->back) return;  // a held key while the step is on its way
  const Micros from = Landing(phase_) ? *Target() : retrace_;
  changes_.Follow(keys_);
  if (const std::optional<Micros> before = changes_.Before(from)) return Seek(*before);
  if (from == 0) return;
  // Not known: a seek back that lands on this retrace again, drawing from
  // further back, and from there to the picture before once it is known.
  step_ = StepSearch{.back = true, .from = from, .known_from = changes_.KnownFrom(from)};
  Seek(from - 1);
  auto* catching_up = std::get_if<CatchingUp>(&phase_);
  if (catching_up == nullptr) {
    step_.reset();
    return;
  }
  catching_up->target = from;
  if (catching_up->run_again) RunAgainDrawingFrom(from, step_->known_from - 1);
}

void Player::StepForward() {
  paused_ = true;
  if (step_ && !step_->back) return;
  const Micros from = Landing(phase_) ? *Target() : retrace_;
  changes_.Follow(keys_);
  if (const std::optional<Micros> next = changes_.After(from)) return Seek(*next);
  step_ = StepSearch{.back = false, .from = from};
  Seek(from + RetracePeriod());
  if (!Target()) step_.reset();
}

bool Player::StepLands(Micros t) {
  if (!step_) return true;
  if (!step_->back) {
    if (changes_.IsChange(t) || t - step_->from >= kLongestStep) {
      step_.reset();
      return true;
    }
    phase_ = CatchingUp{t + RetracePeriod()};
    return false;
  }
  if (const std::optional<Micros> before = changes_.Before(step_->from)) {
    step_.reset();
    Seek(*before);
    return false;
  }
  // Still not known: begin again from a copy further back, unless none
  // took the run further back than before.
  const Micros known_from = changes_.KnownFrom(step_->from);
  if (known_from >= step_->known_from) {
    step_.reset();
    return true;
  }
  step_->known_from = known_from;
  RunAgainDrawingFrom(step_->from, known_from - 1);
  return false;
}

}  // namespace pc
