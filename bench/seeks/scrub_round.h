// A viewer dragging the scrubber across a cartoon, whichever frontend it
// plays in: kMoves moves of the pointer kRate a second, from the start to
// the end of the run in the first half of the drag and back to the start in
// the second. Each move seeks to where the pointer is when it is sent,
// without waiting for the seek before to land, as a drag does; the frontend
// takes what has come when it next looks. What is timed is what the viewer
// sees meanwhile: how many pictures land, and how long ago the pointer was
// where the picture on view is.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <vector>

#include "clock/micros.h"
#include "seek_round.h"

namespace pc::bench {

struct ScrubTimes {
  std::size_t moves = 0;  // the moves sent
  // The pictures that landed of moves forward, and of moves back.
  std::size_t landed_forward = 0;
  std::size_t landed_back = 0;
  // For each picture landed: how long ago the pointer was at its moment,
  // and how far along the run, in seconds, the pointer was from it then
  // (from the start of its column on the window's bar).
  std::vector<double> lag_ms;
  std::vector<double> behind_s;
  // From the pointer's last move to its picture on view, if that landed.
  std::optional<double> settle_ms;
  // Pictures that landed at a moment no move was sent to.
  std::size_t elsewhere = 0;
};

class ScrubRound {
 public:
  static constexpr int kRate = 60;
  static constexpr int kMoves = 10 * kRate;
  static constexpr double kMoveMs = 1000.0 / kRate;
  // After the last move, how long the last seek may take to land before the
  // drag is given up.
  static constexpr double kSettleLimitMs = 5000;

  // On the steady clock, or a test's (milliseconds).
  explicit ScrubRound(double (*now_ms)() = NowMs);

  // The drag across a run of `run` begins now, the picture of `on_view` on
  // view.
  void Begin(Micros on_view, Micros run);
  bool begun() const;
  // Where along the run the pointer is at move i (1 to kMoves): 0 at the
  // start, 1 at the end.
  static double Along(int i);
  // The moves due by now that have not been sent yet, in order (none before
  // the drag begins).
  std::vector<int> Due();
  // When the next move is due, on the steady clock in milliseconds; none
  // once all have been sent.
  std::optional<double> NextDueMs() const;
  // Move i was sent, seeking to `moment`.
  void Sent(int i, Micros moment);
  // The picture of `position` is on view.
  void OnView(Micros position);
  // Every move has been sent and the last one's picture has landed, or
  // given up on.
  bool Finished() const;

  ScrubTimes times() const;

 private:
  struct Move {
    int i = 0;
    double sent_ms = 0;  // when the pointer was there
    Micros moment = 0;
  };
  double DueMs(int i) const { return *begun_ms_ + i * kMoveMs; }

  double (*now_ms_)();

  mutable std::mutex mutex_;  // the window's moves come from a thread of their own
  std::optional<double> begun_ms_;
  int sent_ = 0;
  std::vector<Move> moves_;
  Micros run_ = 0;
  Micros on_view_ = 0;
  ScrubTimes times_;
};

}  // namespace pc::bench
