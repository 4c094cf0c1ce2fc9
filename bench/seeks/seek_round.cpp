/*
 * Keeps the list of moments for one cartoon and sorts the time of each seek into forward, back or
 * first visits. Next starts the clock and sets the aim, Aim may then replace the target, and
 * Landed files the time, so a Landed must follow a Next that gave a moment.
 */
#include "seek_round.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "timeline/player.h"

namespace pc::bench {

double NowMs() {
  using std::chrono::duration;
  return duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Micros RunToSeekOver(const RunMap& known_course) {
  return known_course.end() ? known_course.end()->t : Player::kSurveyUntil;
}

// The way back starts at 19/20, as the run already stands at its end. Over 60 s that is 3, 6, up
// to 60 s, then 57 down to 0.
SeekRound SeekRound::Table(Micros run) {
  std::vector<Moment> moments;
  for (int i = 1; i <= kMoments; ++i) moments.push_back({run * i / kMoments, true});
  for (int i = kMoments - 1; i >= 0; --i) moments.push_back({run * i / kMoments, false});
  return SeekRound(std::move(moments), 0);
}

SeekRound SeekRound::Long(Micros run) {
  std::vector<Moment> moments;
  for (int i = kMoments - 1; i >= 0; --i) moments.push_back({run * i / kMoments, false});
  for (int i = 1; i <= kMoments; ++i) moments.push_back({run * i / kMoments, true});
  return SeekRound(std::move(moments), run);
}

// The survey's clock starts here, so survey_ms includes whatever the frontend does to open.
SeekRound::SeekRound(std::vector<Moment> moments, Micros opens_at)
    : started_ms_(NowMs()), moments_(std::move(moments)), opens_at_(opens_at) {}

void SeekRound::SurveyEnded() {
  if (surveyed_) return;
  surveyed_ = true;
  times_.survey_ms = NowMs() - started_ms_;
}

std::optional<Micros> SeekRound::Next() {
  if (next_ == moments_.size()) return std::nullopt;
  asked_ms_ = NowMs();
  Aim(moments_[next_].t);
  return moments_[next_++].t;
}

// Decided when the seek is asked for, because the seek itself moves the reach. With a reach of
// 10,000,000 us, 10,016,666 is known ground and 10,016,667 a first visit.
void SeekRound::Aim(Micros t) {
  aim_ = t;
  // The picture of a moment is that of the retrace at or before it, and
  // retraces come at least 60 times a second.
  first_visit_ = reach_ != nullptr && t > *reach_ + kMicrosPerSecond / 60;
}

void SeekRound::Landed(Micros t) {
  const double ms = NowMs() - asked_ms_;
  if (first_visit_) {
    times_.first_visits.push_back(ms);
  } else {
    (moments_[next_ - 1].forward ? times_.forward : times_.back).push_back(ms);
  }
  if (t != aim_) times_.elsewhere.push_back({aim_, t});
}

// Sorts its own copy; an even count gives the upper middle value, so 1, 2, 3, 4 gives 3.
double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms.empty() ? 0 : ms[ms.size() / 2];
}

double Worst(const std::vector<double>& ms) {
  return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

std::size_t WithinRetrace(const std::vector<double>& ms) {
  return static_cast<std::size_t>(
      std::count_if(ms.begin(), ms.end(), [](double m) { return m <= kRetraceMs; }));
}

}  // namespace pc::bench
