/*
 * Turns a seek into a time window, then finds the moment of the id chosen within it.
 */
#include "timeline/checkpoint_choice.h"

namespace pc {

std::optional<KeptMoment> ChooseCheckpoint(const CheckpointBook& book, const RunKeys& keys,
                                           const CheckpointSeek& seek) {
  const std::vector<KeptMoment>& kept = book.kept();
  // Latest wants times strictly past `after`, so -1 lets a checkpoint at 0 count.
  const Micros after = seek.run_again ? -1 : seek.run_at;
  const std::optional<std::uint64_t> id = book.keys().Latest(kept, after, seek.by, keys);
  if (!id) return std::nullopt;
  for (const KeptMoment& m : kept) {
    if (m.id == *id) return m;
  }
  return std::nullopt;
}

}  // namespace pc
