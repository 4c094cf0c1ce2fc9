// ForkCheckpoints: checkpoints (timeline/checkpoints.h) of a run apart, each
// a process of its own. Keep forks: the copy lets go of the host socket and
// waits, frozen at its retrace, on a socket whose other end goes to the
// window's process. Resume asks the window's process to hand the knowledge
// and a new host socket to the checkpoint, which forks again (so that it
// stays kept); that fork returns from Keep with the knowledge and goes on as
// the live run, and the run that asked ends. A checkpoint dropped, or whose
// window's process has gone, ends when its socket closes.
//
// A copy costs only the pages that change after it: bytes() is what the
// kept processes hold that the live run does not share, as the window's
// process last measured it (apart/kept_runs.h).
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "apart/run_link.h"
#include "apart/unique_fd.h"
#include "timeline/checkpoints.h"

namespace pc {

class ForkCheckpoints final : public Checkpoints {
 public:
  explicit ForkCheckpoints(RunLink& link) : link_(link) {}

  std::optional<std::vector<std::uint8_t>> Keep(std::uint64_t id) override;
  bool Kept(std::uint64_t id) const override { return kept_.contains(id); }
  bool Resume(std::uint64_t id, std::span<const std::uint8_t> knowledge) override;
  void Drop(std::uint64_t id) override;
  std::size_t bytes() const override;

 private:
  // The kept process: waits on its socket, and returns the knowledge in
  // each run resumed from it.
  std::vector<std::uint8_t> Frozen(UniqueFd socket);

  RunLink& link_;
  std::set<std::uint64_t> kept_;
};

}  // namespace pc
