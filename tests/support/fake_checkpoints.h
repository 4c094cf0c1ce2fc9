// Checkpoints for tests, in one process: nothing is kept but a name, and a
// resume cannot leave the run under way, so it records what it was asked
// and fails, and the player goes on as it would without it. The run it
// goes on with passes the checkpoint's moment again in the very state the
// checkpoint held (a run is a function of its keys); there, with `replay`,
// Keep hands it the knowledge the resume was given, as it would to the run
// resumed, so the rest is played as a resumed run plays it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "timeline/checkpoints.h"
#include "timeline/player_knowledge.h"

namespace pc::testing {

class FakeCheckpoints final : public Checkpoints {
 public:
  struct Keeping {
    std::uint64_t id;
    Micros t;
  };
  struct Resumed {
    std::uint64_t id;
    Micros t;  // the checkpoint's moment, as the knowledge's book has it
    PlayerKnowledge knowledge;
  };

  // `now`: the moment of the run under way, asked at Keep.
  explicit FakeCheckpoints(std::function<Micros()> now, bool replay = false)
      : now_(std::move(now)), replay_(replay) {}

  std::optional<std::vector<std::uint8_t>> Keep(std::uint64_t id) override {
    const Micros t = now_();
    ++attempts_;
    if (pending_ && pending_->t == t) {
      std::vector<std::uint8_t> bytes = std::move(pending_bytes_);
      pending_.reset();
      ++replayed_;
      return bytes;
    }
    if (!refuse_keep_) {
      kept_.push_back({id, t});
      live_.insert(id);
    }
    return std::nullopt;
  }
  bool Kept(std::uint64_t id) const override { return live_.contains(id); }
  bool Resume(std::uint64_t id, std::span<const std::uint8_t> knowledge) override {
    Expected<PlayerKnowledge> decoded = DecodeKnowledge(knowledge);
    if (!decoded) {
      bad_knowledge_ = true;
      return false;
    }
    const std::vector<KeptMoment>& book = decoded->checkpoints.kept();
    const auto at =
        std::find_if(book.begin(), book.end(), [id](const KeptMoment& m) { return m.id == id; });
    resumed_.push_back({id, at == book.end() ? -1 : at->t, std::move(*decoded)});
    if (replay_ && live_.contains(id) && at != book.end()) {
      pending_ = KeptMoment{id, at->t};
      pending_bytes_.assign(knowledge.begin(), knowledge.end());
    }
    return false;
  }
  void Drop(std::uint64_t id) override {
    dropped_.push_back(id);
    live_.erase(id);
  }
  std::size_t bytes() const override { return bytes_each_ * live_.size(); }

  // Keep at moment t hands `knowledge` to the run, once: it is the run
  // resumed there.
  void HandAt(Micros t, std::vector<std::uint8_t> knowledge) {
    pending_ = KeptMoment{0, t};
    pending_bytes_ = std::move(knowledge);
  }

  const std::vector<Keeping>& kept() const { return kept_; }
  const std::vector<Resumed>& resumed() const { return resumed_; }
  const std::vector<std::uint64_t>& dropped() const { return dropped_; }
  int replayed() const { return replayed_; }
  int attempts() const { return attempts_; }
  std::size_t live() const { return live_.size(); }
  bool bad_knowledge() const { return bad_knowledge_; }

  bool refuse_keep_ = false;    // nothing can be kept
  std::size_t bytes_each_ = 0;  // what each checkpoint is said to hold

 private:
  std::function<Micros()> now_;
  bool replay_;
  std::vector<Keeping> kept_;
  std::set<std::uint64_t> live_;
  std::vector<Resumed> resumed_;
  std::vector<std::uint64_t> dropped_;
  std::optional<KeptMoment> pending_;
  std::vector<std::uint8_t> pending_bytes_;
  int replayed_ = 0;
  int attempts_ = 0;
  bool bad_knowledge_ = false;
};

}  // namespace pc::testing
