#include "seek_round.h"

#include <algorithm>
#include <chrono>

#include "timeline/player.h"

namespace pc::bench {
namespace {

double NowMs() {
  using std::chrono::duration;
  return duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Micros RunToSeekOver(const RunMap& known_course) {
  return known_course.end() ? known_course.end()->t : Player::kSurveyUntil;
}

SeekRound::SeekRound(Micros run) : started_ms_(NowMs()) {
  for (int i = 1; i <= kMoments; ++i) moments_.push_back(run * i / kMoments);
  for (int i = kMoments - 1; i >= 0; --i) moments_.push_back(run * i / kMoments);
}

void SeekRound::SurveyEnded() {
  if (surveyed_) return;
  surveyed_ = true;
  times_.survey_ms = NowMs() - started_ms_;
}

std::optional<Micros> SeekRound::Next() {
  if (next_ == moments_.size()) return std::nullopt;
  asked_ms_ = NowMs();
  aim_ = moments_[next_];
  return moments_[next_++];
}

void SeekRound::Landed(Micros t) {
  const double ms = NowMs() - asked_ms_;
  (next_ <= kMoments ? times_.forward : times_.back).push_back(ms);
  if (t != aim_) times_.elsewhere.push_back({aim_, t});
}

double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms.empty() ? 0 : ms[ms.size() / 2];
}

double Worst(const std::vector<double>& ms) {
  return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
}

}  // namespace pc::bench
