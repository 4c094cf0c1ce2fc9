/*
 * Keeps a log of drawing calls walked by one cursor, and beside it copies of the video memory cut
 * into shared chunks. BeginRun puts the cursor at the start; from there a drawing call is either
 * logged through Put, while the run draws, or read back through Replay, while ghost_until_ is set.
 * AtRetrace ties the two together: it takes copies of a drawing run and ends a ghost at its copy,
 * after which logging goes on from the same cursor. Since last_taken_ is an index into copies_,
 * code that inserts or erases copies must set it anew.
 */
#include "machine/run_memory.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace pc {
namespace {

// The video memory is kept in chunks of this many bytes; a chunk equal to
// the one the copy before kept is shared, not kept again.
constexpr std::size_t kChunk = 4096;

}  // namespace

std::vector<RunMemory::CopyMark> RunMemory::Copies() const {
  std::vector<CopyMark> marks;
  marks.reserve(copies_.size());
  for (const Copy& copy : copies_) marks.push_back({copy.id, copy.t, copy.calls});
  return marks;
}

// A copy exactly at the cursor still counts as ahead, as no call lies between it and the run. An
// unknown id, or a copy already behind, leaves ghost_until_ empty, so the run draws.
void RunMemory::GhostAhead(std::optional<std::uint64_t> id) {
  ghost_until_.reset();
  if (!id) return;
  const std::optional<std::size_t> copy = IndexOf(*id);
  if (copy && copies_[*copy].calls >= cursor_) ghost_until_ = copy;
}

void RunMemory::BeginRun() {
  cursor_ = 0;
  // The id becomes an index only now, because copies may have come or gone since it was planned.
  // Clearing the plan makes it serve one run.
  ghost_until_ = planned_ ? IndexOf(*planned_) : std::nullopt;
  planned_.reset();
  last_copy_.reset();
  passed_.reset();
}

// An entry equal to the one kept leaves the copies alone, so a run that repeats an earlier one
// loses nothing. A different one replaces just that entry: if entry 40 differs, copies with calls
// of 41 or more go, while one with calls of 40 stays, having been taken before that call.
void RunMemory::Put(const Entry& entry) {
  if (cursor_ == entries_.size()) {
    entries_.push_back(entry);
  } else if (!(entries_[cursor_] == entry)) {
    entries_[cursor_] = entry;
    DropCopiesFrom(cursor_);
  }
  ++cursor_;
}

void RunMemory::Record(double cost, int value) {
  Put({cost, value});
}

void RunMemory::RecordBytes(double cost, std::span<const std::uint8_t> bytes) {
  if (cursor_ < entries_.size()) {
    const Entry& kept = entries_[cursor_];
    const auto index = static_cast<std::size_t>(kept.value);
    // Equal pixels keep their old index; appended again they would get a new one, which Put would
    // take for a difference. The range check is needed because the kept value may be a text's
    // advance.
    if (kept.cost == cost && index < bytes_.size() &&
        std::equal(bytes.begin(), bytes.end(), bytes_[index].begin(), bytes_[index].end())) {
      ++cursor_;
      return;
    }
  }
  bytes_.emplace_back(bytes.begin(), bytes.end());
  Put({cost, static_cast<int>(bytes_.size() - 1)});
}

RunMemory::Kept RunMemory::Replay() {
  if (cursor_ >= entries_.size()) {
    // Past the record: the ghost has gone astray, which its next retrace
    // finds out.
    astray_ = true;
    return {};
  }
  const Entry& entry = entries_[cursor_++];
  return {entry.cost, entry.value};
}

std::span<const std::uint8_t> RunMemory::ReplayBytes(const Kept& kept) const {
  const auto index = static_cast<std::size_t>(kept.value);
  // The value 0 that Replay gives past the record would look like a valid index, hence the test of
  // astray_.
  if (astray_ || index >= bytes_.size()) return {};
  return bytes_[index];
}

bool RunMemory::AtRetrace(Micros t, VideoCard& card) {
  passed_.reset();
  if (ghost_until_) {
    const Copy& copy = copies_[*ghost_until_];
    // The ghost ends only where time, calls and pages all agree. For a copy at t = 4000000 after
    // 120 calls, a retrace at 2000000 after 60 calls returns true and the ghost goes on; one at
    // 4000000 after 119 calls fails here and returns false below.
    if (!astray_ && t == copy.t && cursor_ == copy.calls && Fits(copy, card)) {
      Restore(copy, card);
      last_copy_ = copy.t;
      passed_ = CopyMark{copy.id, copy.t, copy.calls};
      ghost_until_.reset();
      return true;
    }
    if (astray_ || t >= copy.t || cursor_ > copy.calls) {
      ghost_until_.reset();
      astray_ = false;
      return false;
    }
    return true;
  }
  // A run that drew from its start has no last_copy_ yet, so its first retrace takes a copy.
  if (!last_copy_ || t - *last_copy_ >= copy_every_) {
    TakeCopy(t, card);
    KeepWithinBudget();
    last_copy_ = t;
  }
  return true;
}

bool RunMemory::AtEnd() {
  if (!ghost_until_) return true;
  ghost_until_.reset();
  astray_ = false;
  return false;
}

bool RunMemory::Fits(const Copy& copy, VideoCard& card) const {
  const std::vector<std::vector<std::uint8_t>>& pages = card.pages();
  if (copy.pages.size() != pages.size()) return false;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // Rounds up to count a short last chunk: a page of 10000 bytes has 3.
    if (copy.pages[p].size() != (pages[p].size() + kChunk - 1) / kChunk) return false;
  }
  return true;
}

void RunMemory::TakeCopy(Micros t, VideoCard& card) {
  // The same copy taken before, by a run that went the same way.
  for (const Copy& copy : copies_) {
    if (copy.t == t && copy.calls == cursor_ && Holds(copy, card)) {
      passed_ = CopyMark{copy.id, copy.t, copy.calls};
      return;
    }
  }
  const Copy* previous = copies_.empty() ? nullptr : &copies_[last_taken_];
  Copy copy{next_id_++, t, cursor_, {}};
  const std::vector<std::vector<std::uint8_t>>& pages = card.pages();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::vector<std::uint8_t>& page = pages[p];
    std::vector<Chunk>& chunks = copy.pages.emplace_back();
    for (std::size_t at = 0, c = 0; at < page.size(); at += kChunk, ++c) {
      const std::size_t n = std::min(kChunk, page.size() - at);
      // A chunk is shared only with the one at the same place in the copy taken last, and only if
      // length and bytes match. Only chunks made new add to copy_bytes_.
      if (previous != nullptr && p < previous->pages.size() && c < previous->pages[p].size()) {
        const Chunk& old = previous->pages[p][c];
        if (old->size() == n && std::memcmp(old->data(), page.data() + at, n) == 0) {
          chunks.push_back(old);
          continue;
        }
      }
      chunks.push_back(std::make_shared<const std::vector<std::uint8_t>>(
          page.begin() + static_cast<std::ptrdiff_t>(at),
          page.begin() + static_cast<std::ptrdiff_t>(at + n)));
      copy_bytes_ += n;
    }
  }
  // A run begun again can take a copy earlier than some already kept, so the place is searched for
  // and last_taken_ is read back from it.
  const auto at = std::upper_bound(copies_.begin(), copies_.end(), t,
                                   [](Micros when, const Copy& c) { return when < c.t; });
  passed_ = CopyMark{copy.id, copy.t, copy.calls};
  const auto taken = copies_.insert(at, std::move(copy));
  last_taken_ = static_cast<std::size_t>(taken - copies_.begin());
}

bool RunMemory::Holds(const Copy& copy, VideoCard& card) const {
  if (!Fits(copy, card)) return false;
  const std::vector<std::vector<std::uint8_t>>& pages = card.pages();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const std::uint8_t* at = pages[p].data();
    for (const Chunk& chunk : copy.pages[p]) {
      if (std::memcmp(at, chunk->data(), chunk->size()) != 0) return false;
      at += chunk->size();
    }
  }
  return true;
}

void RunMemory::Restore(const Copy& copy, VideoCard& card) {
  std::vector<std::vector<std::uint8_t>>& pages = card.pages();
  for (std::size_t p = 0; p < pages.size(); ++p) {
    std::uint8_t* out = pages[p].data();
    for (const Chunk& chunk : copy.pages[p]) {
      std::memcpy(out, chunk->data(), chunk->size());
      out += chunk->size();
    }
  }
  card.PagesRestored();
}

void RunMemory::DropCopiesFrom(std::size_t call) {
  if (std::erase_if(copies_, [call](const Copy& c) { return c.calls > call; }) == 0) return;
  // Erasing shifts the indexes, so the latest copy left becomes the one to share chunks with.
  last_taken_ = copies_.empty() ? 0 : copies_.size() - 1;
  copy_bytes_ = CountCopyBytes();
}

void RunMemory::KeepWithinBudget() {
  while (copy_bytes_ > kCopyBudget) {
    // Every other copy goes; the earliest stays, and the one taken last,
    // which the next may share chunks with.
    const std::uint64_t last = copies_[last_taken_].id;
    const std::size_t before = copies_.size();
    std::size_t i = 0;
    // With five copies and the last taken at index 3, only index 1 goes. If nothing can go, as
    // with two copies and the last taken at index 1, the loop stops.
    std::erase_if(copies_, [&](const Copy& c) { return i++ % 2 == 1 && c.id != last; });
    if (copies_.size() == before) return;
    last_taken_ = *IndexOf(last);
    // BeginRun does not reset this, so the longer interval holds for later runs too.
    copy_every_ *= 2;
    copy_bytes_ = CountCopyBytes();
  }
}

std::size_t RunMemory::CountCopyBytes() const {
  // Chunks are told apart by address, so one shared by several copies counts once.
  std::unordered_set<const void*> counted;
  std::size_t bytes = 0;
  for (const Copy& copy : copies_) {
    for (const std::vector<Chunk>& page : copy.pages) {
      for (const Chunk& chunk : page) {
        if (counted.insert(chunk.get()).second) bytes += chunk->size();
      }
    }
  }
  return bytes;
}

std::optional<std::size_t> RunMemory::IndexOf(std::uint64_t id) const {
  for (std::size_t i = 0; i < copies_.size(); ++i) {
    if (copies_[i].id == id) return i;
  }
  return std::nullopt;
}

}  // namespace pc
