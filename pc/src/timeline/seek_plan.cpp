/*
 * Works out a plan from a snapshot of the player without changing anything: first the end, then a
 * moment already on view, then the choice between hurrying on and running again.
 */
#include "timeline/seek_plan.h"

#include <algorithm>

#include "keyboard/key_schedule.h"
#include "video/screen.h"

namespace pc {

bool Landing(const PlayPhase& phase) {
  const auto* catching_up = std::get_if<CatchingUp>(&phase);
  return catching_up != nullptr && catching_up->target != kNever;
}

SeekPlan PlanSeek(const SeekFrom& from, Micros t) {
  t = std::max<Micros>(t, 0);
  if (std::holds_alternative<AtEnd>(from.phase) && t >= from.position) {
    SeekPlan stay;
    stay.target = from.position;
    stay.past_end = t > from.position;
    return stay;
  }
  const auto* catching_up = std::get_if<CatchingUp>(&from.phase);
  const bool run_again_asked = catching_up != nullptr && catching_up->run_again;
  bool ahead = !std::holds_alternative<AtEnd>(from.phase) && t >= from.position;
  // A player still landing does not stay, even if the moment is on view.
  if (ahead && !Landing(from.phase) && OnViewAt(from.retrace, from.refresh_hz, t)) {
    SeekPlan stay;
    stay.target = t;
    return stay;
  }
  SeekPlan plan;
  plan.target = t;
  if (from.unanswered_wait) {
    const Micros answer = *from.unanswered_wait + kWaitAnswerDelay;
    plan.branch_at = *from.unanswered_wait;
    // With a wait begun at 3 s and a delay of 1 s, a retrace at 4 s or later forces a run again,
    // even for a moment ahead.
    if (from.retrace >= answer) {
      ahead = false;
    } else {
      plan.answer_wait = ahead;
    }
  }
  plan.go = ahead && !run_again_asked ? SeekPlan::Go::kHurryOn : SeekPlan::Go::kRunAgain;
  return plan;
}

}  // namespace pc
