// Checkpoints: whole states of a run kept as it goes, program and machine
// and player together, from which a later run goes on exactly as the run
// that kept one went on from there. A seek resumes the latest checkpoint
// that fits it and hurries from there, so what it costs does not grow with
// the moment it goes to.
//
// What a checkpoint holds is the run as it was; what the player has learnt
// since (the run's keys, its course, the viewer's choices) is handed to the
// resumed run as bytes (timeline/player_knowledge.h). Natively each
// checkpoint is a process of its own, frozen at its retrace; on the page, a
// copy of the instance's memory.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pc {

class Checkpoints {
 public:
  virtual ~Checkpoints() = default;

  // Keeps the run as it is now, named `id`, at a retrace. Returns nullopt to
  // the run that kept it, which goes on; and returns again, as often as it
  // is resumed, in each run resumed from it, with the bytes handed to
  // Resume. Nullopt also when nothing could be kept (the run goes on
  // without it; `Kept` says which).
  virtual std::optional<std::vector<std::uint8_t>> Keep(std::uint64_t id) = 0;
  // Whether the checkpoint `id` is kept and can be resumed.
  virtual bool Kept(std::uint64_t id) const = 0;
  // Leaves the run under way for the checkpoint `id`, handing it
  // `knowledge`: does not return, unless the checkpoint cannot be resumed
  // (false; the run under way goes on as if it had not been called).
  virtual bool Resume(std::uint64_t id, std::span<const std::uint8_t> knowledge) = 0;
  // The checkpoint is no longer wanted.
  virtual void Drop(std::uint64_t id) = 0;
  // What the checkpoints kept hold, in bytes, as far as it can be told.
  virtual std::size_t bytes() const = 0;
};

}  // namespace pc
