// PageCheckpoints: the checkpoints of a run on the page, as copies of the
// WebAssembly instance's memory (web/site/page-checkpoints.js holds them).
// Keep suspends the run as a wait for the page does (Asyncify unwinds it, so
// that all of its state is in the memory but for the stack pointer and where
// the suspension's data lies), has the page copy the memory once the
// unwinding is done, and rewinds: the copy is whole and at once, and the
// page shares out later, while the run goes on, the pages that did not
// change since the checkpoint before. Resume suspends the run under way, has
// the page write the checkpoint's memory back with its stack pointer and
// suspension, and rewinds into that checkpoint's Keep, which returns the
// knowledge handed over. The memory never shrinks: what lies beyond a
// checkpoint's is zeroed, as it was when it was kept.
//
// Like the page's yield, Keep and Resume must be reached with no function of
// the standard library on the way from the program's main (its function
// objects, std::visit), which the module's Asyncify leaves as they are and
// so cannot unwind. Built by the emscripten build only.
#pragma once

#include "timeline/checkpoints.h"

namespace pc {

class PageCheckpoints final : public Checkpoints {
 public:
  // Over the page's checkpoints of the run under way; there is one run, and
  // so one of these, to an instance.
  PageCheckpoints();

  std::optional<std::vector<std::uint8_t>> Keep(std::uint64_t id) override;
  bool Kept(std::uint64_t id) const override;
  bool Resume(std::uint64_t id, std::span<const std::uint8_t> knowledge) override;
  void Drop(std::uint64_t id) override;
  // The copies of the memory's 64 KB pages the checkpoints kept hold, and
  // the whole copy of the memory the latest is in until its pages are
  // shared out. Beside them the page keeps that whole copy, the size of
  // the memory, for the next.
  std::size_t bytes() const override;
};

}  // namespace pc
