/*
 * Times a pointer dragged across a run and back: moves fall due by the clock, however busy the
 * player is, and each new moment on view is matched to the move that asked for it. After Begin,
 * the caller takes the moves from Due, reports each through Sent and each picture through OnView,
 * until Finished.
 */
#include "scrub_round.h"

#include <algorithm>
#include <cmath>

namespace pc::bench {

ScrubRound::ScrubRound(double (*now_ms)()) : now_ms_(now_ms) {}

void ScrubRound::Begin(Micros on_view, Micros run) {
  const std::lock_guard lock(mutex_);
  // Later calls change nothing, so a page may call this at every look.
  if (begun_ms_) return;
  begun_ms_ = now_ms_();
  run_ = run;
  on_view_ = on_view;
}

bool ScrubRound::begun() const {
  const std::lock_guard lock(mutex_);
  return begun_ms_.has_value();
}

// Rises from 0 to 1 at move kMoves / 2, then falls to 0 at kMoves.
double ScrubRound::Along(int i) {
  constexpr int kHalf = kMoves / 2;
  return i <= kHalf ? static_cast<double>(i) / kHalf : static_cast<double>(kMoves - i) / kHalf;
}

std::vector<int> ScrubRound::Due() {
  const std::lock_guard lock(mutex_);
  std::vector<int> due;
  if (!begun_ms_) return due;
  const double now = now_ms_();
  // A caller that looks late gets the whole backlog, oldest first.
  for (int i = sent_ + 1; i <= kMoves && DueMs(i) <= now; ++i) due.push_back(i);
  return due;
}

std::optional<double> ScrubRound::NextDueMs() const {
  const std::lock_guard lock(mutex_);
  if (!begun_ms_ || sent_ == kMoves) return std::nullopt;
  return DueMs(sent_ + 1);
}

void ScrubRound::Sent(int i, Micros moment) {
  const std::lock_guard lock(mutex_);
  sent_ = i;
  moves_.push_back({i, DueMs(i), moment});
  times_.moves = moves_.size();
}

void ScrubRound::OnView(Micros position) {
  const std::lock_guard lock(mutex_);
  if (!begun_ms_ || position == on_view_ || times_.settle_ms) return;
  on_view_ = position;
  const double now = now_ms_();
  // The latest move to this moment; a seek that lands at the first retrace
  // showing a moment past the one asked for is the latest move's.
  const auto sent = std::find_if(moves_.rbegin(), moves_.rend(),
                                 [&](const Move& m) { return m.moment == position; });
  const Move* shown = sent != moves_.rend() ? &*sent : nullptr;
  if (shown == nullptr && !moves_.empty()) {
    ++times_.elsewhere;
    shown = &moves_.back();
  }
  if (shown == nullptr) return;
  (shown->i <= kMoves / 2 ? times_.landed_forward : times_.landed_back) += 1;
  // Counted from when the move was due, so the wait before it was sent is included.
  times_.lag_ms.push_back(now - shown->sent_ms);
  // Past the last move the pointer rests at the run's start.
  const int pointer = std::min(kMoves, static_cast<int>((now - *begun_ms_) / kMoveMs));
  times_.behind_s.push_back(
      std::fabs(Along(pointer) * static_cast<double>(run_) - static_cast<double>(position)) /
      kMicrosPerSecond);
  if (sent_ == kMoves && position == moves_.back().moment) times_.settle_ms = now - DueMs(kMoves);
}

bool ScrubRound::Finished() const {
  const std::lock_guard lock(mutex_);
  // The limit ends the round even if the last move's exact moment never shows.
  return sent_ == kMoves && (times_.settle_ms || now_ms_() - DueMs(kMoves) > kSettleLimitMs);
}

ScrubTimes ScrubRound::times() const {
  const std::lock_guard lock(mutex_);
  return times_;
}

}  // namespace pc::bench
