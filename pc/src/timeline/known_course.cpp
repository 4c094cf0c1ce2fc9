/*
 * Keeps two courses and joins them at the moment where a run's keys part from the recorder's.
 * Leaves finds that moment; the learning methods use it to decide whether news also holds for the
 * recorder's course, and For uses it to choose which course supplies each part.
 */
#include "timeline/known_course.h"

#include "keyboard/key_schedule.h"

namespace pc {

void KnownCourse::StartFrom(const RunMap& recorders) {
  recorders_ = recorders;
}

void KnownCourse::Encode(ByteWriter& out) const {
  recorders_.Encode(out);
  own_.Encode(out);
}

bool KnownCourse::Decode(ByteReader& in) {
  RunMap recorders, own;
  if (!recorders.Decode(in) || !own.Decode(in)) return false;
  recorders_ = std::move(recorders);
  own_ = std::move(own);
  return true;
}

Micros KnownCourse::Leaves(const RunKeys& keys) const {
  // The recorder's keys are its answers to its waits; the run's, those up
  // to its horizon. The first moment where the two differ.
  const std::vector<TimedKey>& own = keys.keys();
  // Walks the run's keys and the recorder's answers side by side. For a wait at 10, a key at 8
  // gives 8; no key by a horizon past the answer gives the answer's own time.
  auto key = own.begin();
  for (const RunMark& mark : recorders_.marks()) {
    if (mark.kind != RunMark::Kind::kWait) continue;
    const Micros answer = mark.t + kWaitAnswerDelay;
    if (key != own.end() && key->t < answer) return key->t;
    // This answer is not decided yet, so its absence is no difference.
    if (answer > keys.horizon()) return kNever;
    if (key == own.end() || key->t != answer || !(key->key == kEnter)) return answer;
    ++key;
  }
  return key == own.end() ? kNever : key->t;
}

void KnownCourse::Learn(const RunKeys& keys, const RunMark& mark) {
  own_.Learn(mark);
  if (mark.t < Leaves(keys)) recorders_.Learn(mark);
}

void KnownCourse::LearnEnd(const RunKeys& keys, const RunEnd& end) {
  own_.LearnEnd(end);
  if (Leaves(keys) == kNever) recorders_.LearnEnd(end);
}

void KnownCourse::LearnOpenUntil(const RunKeys& keys, Micros t) {
  own_.LearnOpenUntil(t);
  if (Leaves(keys) == kNever) recorders_.LearnOpenUntil(t);
}

RunMap KnownCourse::For(const RunKeys& keys) const {
  const Micros leaves = Leaves(keys);
  if (leaves == kNever) return recorders_;
  // The recorder's course up to where the run leaves it, then the run's own.
  RunMap shown;
  for (const RunMark& mark : recorders_.marks()) {
    // A mark exactly at the parting comes from the run's own course, as in Learn, so none is shown
    // twice.
    if (mark.t < leaves) shown.Learn(mark);
  }
  for (const RunMark& mark : own_.marks()) {
    if (mark.t >= leaves) shown.Learn(mark);
  }
  if (own_.end() && own_.end()->t >= leaves) shown.LearnEnd(*own_.end());
  if (own_.open_until() && *own_.open_until() >= leaves) shown.LearnOpenUntil(*own_.open_until());
  return shown;
}

}  // namespace pc
