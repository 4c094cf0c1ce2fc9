#include "timeline/moment_keys.h"

#include <algorithm>
#include <unordered_set>

#include "keyboard/key_schedule.h"
#include "timeline/value_codec.h"

namespace pc {
namespace {

// Whether a run with `keys`, decided up to their horizon and answering waits
// beyond it, had the keys `taken` up to and including the moment `through`.
bool SameKeysThrough(Micros through, const std::vector<TimedKey>& taken, const RunKeys& keys) {
  std::size_t i = 0;
  for (const TimedKey& k : keys.keys()) {
    if (k.t > through) break;
    if (i == taken.size() || !(taken[i] == k)) return false;
    ++i;
  }
  // The kept run had more keys: they must lie where this run only answers
  // waits, and be such answers.
  for (; i < taken.size(); ++i) {
    if (taken[i].t <= keys.horizon() || !taken[i].answer) return false;
  }
  return true;
}

}  // namespace

void MomentKeys::Note(std::uint64_t id, Micros through, const RunKeys& keys,
                      std::optional<Micros> waiting_since) {
  Passed passed{.keys = {keys.keys().begin(), keys.keys().begin() + static_cast<std::ptrdiff_t>(
                                                                        keys.FirstAfter(through))},
                .waiting_since = waiting_since};
  Entry& entry = keys_[id];
  entry.through = through;
  if (std::find(entry.runs.begin(), entry.runs.end(), passed) == entry.runs.end()) {
    entry.runs.push_back(std::move(passed));
  }
}

std::optional<MomentKeys::Served> MomentKeys::Serving(std::uint64_t id, const RunKeys& keys) const {
  const auto known = keys_.find(id);
  if (known == keys_.end()) return std::nullopt;
  const Micros through = known->second.through;
  for (const Passed& passed : known->second.runs) {
    if (!SameKeysThrough(through, passed.keys, keys)) continue;
    Served served{.keys = &passed.keys, .answer = std::nullopt};
    // A wait this run answers, left unanswered there: past the answer, the
    // run that passed went another way; before it, the answer is to come.
    if (passed.waiting_since && *passed.waiting_since >= keys.horizon()) {
      const Micros answer = *passed.waiting_since + kWaitAnswerDelay;
      if (answer <= through) continue;
      served.answer = TimedKey{answer, kEnter, true};
    }
    return served;
  }
  return std::nullopt;
}

std::optional<std::uint64_t> MomentKeys::Latest(std::span<const KeptMoment> kept, Micros after,
                                                Micros t, const RunKeys& keys) const {
  for (std::size_t i = kept.size(); i-- > 0;) {
    if (kept[i].t <= after) break;
    if (kept[i].t <= t && Serves(kept[i].id, keys)) return kept[i].id;
  }
  return std::nullopt;
}

void MomentKeys::KeepOnly(std::span<const KeptMoment> kept) {
  std::unordered_set<std::uint64_t> ids;
  for (const KeptMoment& moment : kept) ids.insert(moment.id);
  std::erase_if(keys_, [&ids](const auto& entry) { return !ids.contains(entry.first); });
}

void MomentKeys::Encode(ByteWriter& out) const {
  // In the order of their names, so that the same keys give the same bytes.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, entry] : keys_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  out.Put<std::uint64_t>(ids.size());
  for (const std::uint64_t id : ids) {
    const Entry& entry = keys_.at(id);
    out.Put(id);
    out.Put(entry.through);
    out.Put<std::uint64_t>(entry.runs.size());
    for (const Passed& passed : entry.runs) {
      PutKeys(out, passed.keys);
      out.Put<std::uint8_t>(passed.waiting_since.has_value());
      if (passed.waiting_since) out.Put(*passed.waiting_since);
    }
  }
}

bool MomentKeys::Decode(ByteReader& in) {
  keys_.clear();
  const std::size_t n = in.Length(2 * sizeof(std::uint64_t));
  std::optional<std::uint64_t> last;
  for (std::size_t i = 0; i < n && in.ok(); ++i) {
    const auto id = in.Get<std::uint64_t>();
    if (last && id <= *last) return false;
    last = id;
    Entry entry;
    entry.through = in.Get<Micros>();
    const std::size_t runs = in.Length(sizeof(std::uint64_t));
    for (std::size_t r = 0; r < runs && in.ok(); ++r) {
      Passed passed;
      if (!GetKeys(in, passed.keys)) return false;
      // Each run's keys are those up to the moment, and so is its wait.
      if (!passed.keys.empty() && passed.keys.back().t > entry.through) return false;
      const auto waiting = in.Get<std::uint8_t>();
      if (waiting > 1) return false;
      if (waiting == 1) {
        passed.waiting_since = in.Get<Micros>();
        if (*passed.waiting_since > entry.through) return false;
      }
      entry.runs.push_back(std::move(passed));
    }
    keys_.emplace(id, std::move(entry));
  }
  return in.ok();
}

}  // namespace pc
